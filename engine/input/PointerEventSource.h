#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// One change of the primary pointer (the left mouse button or the first touch), in screen
// pixels with the origin at the bottom left.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    Vector2 position;
};

// Where pointer events come from: the platform's window or browser page, or a script in tests.
// The input latches them once per frame.
class PointerEventSource {
public:
    virtual ~PointerEventSource() = default;
    // Appends, oldest first, every event that happened up to `unscaledTime` (the frame loop's
    // real time) and was not taken before.
    virtual void TakeEvents(double unscaledTime, std::vector<PointerEvent>& out) = 0;
};

}  // namespace engine
