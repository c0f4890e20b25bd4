// Must compile: the other probes of this folder fail only on the header they reach for.
#include "engine/scene/Component.h"
#include "engine/storage/SaveStore.h"
