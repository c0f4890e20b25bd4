// Must not compile: the game links the save store's interface, not its SQLite backend, so the
// backend's header is not on its include path.
#include "engine/storage/SaveStore.h"
#include "engine/storage/backends/SqliteSaveStore.h"
