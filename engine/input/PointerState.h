#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The primary pointer as one frame sees it, latched at the frame's start. A press shows as
// `pressed` and `held` in its first frame, a release as `released` (no longer held); at most
// one of the two happens per frame, so every press is seen held for at least one frame.
struct PointerState {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;  // where the current (or last) press began
    bool pressed = false;   // went down in this frame
    bool held = false;      // is down now
    bool released = false;  // came up in this frame
};

}  // namespace engine
