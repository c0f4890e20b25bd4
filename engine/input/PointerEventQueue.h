#pragma once

#include <vector>

#include "engine/input/PointerEventSource.h"

namespace engine {

// The pointer source a platform fills from its callbacks (GLFW's mouse and touch, the
// browser's touch events), between frames, on the main thread. Report only the primary
// pointer, converted to screen pixels with y up.
class PointerEventQueue : public PointerEventSource {
public:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    // Ends a press whose release will never come (the window lost focus with the button down,
    // the touch was cancelled): it is released where the pointer was last seen. Without it a
    // held pointer would stay held, and auto-tapping with it, until the next press.
    void Cancel();

    void TakeEvents(double unscaledTime, std::vector<PointerEvent>& out) override;

private:
    std::vector<PointerEvent> queued;
    Vector2 lastPosition;
    bool down = false;
};

}  // namespace engine
