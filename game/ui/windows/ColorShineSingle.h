#pragma once

#include "game/ui/windows/ColorShineEffect.h"

namespace game {

// A shine of its own, outside the registry, started by the scene's editor events; its speed
// and hold are authored (5 per second and 3 s where nothing is).
class ColorShineSingle : public ColorShineEffect {};

}  // namespace game
