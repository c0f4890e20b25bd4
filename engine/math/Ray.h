#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half-line from origin along direction. Cameras hand out unit directions; GetPoint then
// walks world units.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
