// Must not compile: engine_core does not link the game, so the game's headers are not on its
// include path. The suite builds this file and expects the compiler to miss the header.
#include "engine/scene/Component.h"
#include "game/core/GameSettings.h"
