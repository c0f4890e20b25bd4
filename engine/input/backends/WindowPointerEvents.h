#pragma once

#include <vector>

#include "engine/app/backends/PointerSource.h"
#include "engine/input/PointerEventSource.h"

namespace engine {

// Turns what the desktop window saw of the pointer since its last PollEvents into the input's
// events. The window must outlive it; the input takes events once a frame, after the host has
// polled the window:
//   Input::Of(app).SetPointerSource(std::make_shared<WindowPointerEvents>(window->Pointer()));
class WindowPointerEvents : public PointerEventSource {
public:
    explicit WindowPointerEvents(const PointerSource& window) : window(window) {}

    void TakeEvents(double, std::vector<PointerEvent>& out) override {
        using Kind = PointerEvent::Kind;
        const Vector2 at = window.position;
        // A release and a press in one poll: which came first follows from what was down.
        if (window.releasedThisFrame && down) Emit(out, Kind::Release, at);
        if (window.pressedThisFrame && !down) Emit(out, Kind::Press, at);
        if (window.releasedThisFrame && down && !window.leftDown) Emit(out, Kind::Release, at);
        // A release the window never reported (the button came up off the window): not held.
        if (down && !window.leftDown) Emit(out, Kind::Release, at);
        if (!down && window.leftDown) Emit(out, Kind::Press, at);
        out.push_back({Kind::Move, at});
    }

private:
    void Emit(std::vector<PointerEvent>& out, PointerEvent::Kind kind, Vector2 at) {
        out.push_back({kind, at});
        down = kind == PointerEvent::Kind::Press;
    }

    const PointerSource& window;
    bool down = false;
};

}  // namespace engine
