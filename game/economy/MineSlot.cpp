#include "game/economy/MineSlot.h"
