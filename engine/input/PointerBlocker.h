#pragma once

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Something drawn in front of the world that takes the pointer first (an interface canvas).
// The input readies every blocker at the start of each frame, and asks them, front first,
// what is under the pointer when someone wants to know.
class PointerBlocker {
public:
    virtual ~PointerBlocker() = default;
    // At the start of every frame, before anything of it runs: what the blocker shows is
    // brought up to date (an interface's layout), so the frame reads places that match the
    // screen.
    virtual void Ready() const {}
    // Higher is in front.
    virtual int PointerOrder() const = 0;
    // The frontmost object under the point that takes the pointer, or null.
    virtual GameObject* PointerHitTest(Vector2 screenPoint) const = 0;
};

}  // namespace engine
