#pragma once

#include <algorithm>

#include "engine/math/Color.h"

namespace game {

// The colour of a shine at amount r: 0 is the normal colour, 1 the shine colour, each channel
// alpha included blended straight; amounts outside 0..1 are held to the nearer end.
inline engine::Color ShineColorAt(engine::Color start, engine::Color shine, float r) {
    return engine::Color::Lerp(start, shine, std::clamp(r, 0.0f, 1.0f));
}

}  // namespace game
