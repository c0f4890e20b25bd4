#pragma once

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Something drawn in front of the world that takes the pointer first (an interface canvas).
// The input asks every blocker, front first, at the start of each frame.
class PointerBlocker {
public:
    virtual ~PointerBlocker() = default;
    // Higher is in front.
    virtual int PointerOrder() const = 0;
    // The frontmost object under the point that takes the pointer, or null.
    virtual GameObject* PointerHitTest(Vector2 screenPoint) const = 0;
};

}  // namespace engine
