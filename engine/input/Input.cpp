/*
 * Turns queued pointer events into one steady pointer state per frame and finds which interface
 * object lies under it. Latch gathers events, applies at most one press or release, readies the
 * blockers, and only then hit-tests, so the test uses the new position and current layouts.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace engine {

Input& Input::Of(Application& app) {
    return app.Statics<Input>();
}

Input& Input::Current() {
    return Of(Application::Current());
}

void Input::Latch(double unscaledTime) {
    if (eventSource) eventSource->TakeEvents(unscaledTime, pending);
    TakeOneTransition();
    for (PointerBlocker* blocker : blockers) blocker->Ready();
    targetFound = false;
    if (state.pressed || state.released) FindTarget();
    // Set only on the press frame and kept through the release frame, so the release can still be
    // told apart; cleared on the first idle frame after.
    if (state.pressed)
        pressOnInterface = interfaceTarget.get() != nullptr;
    else if (!state.held && !state.released)
        pressOnInterface = false;
}

void Input::FindTarget() const {
    // Front is the highest order; among equals the one added last, as it draws last.
    GameObject* hit = nullptr;
    int hitOrder = 0;
    for (PointerBlocker* blocker : blockers) {
        const int order = blocker->PointerOrder();
        // Only a strictly lower order is skipped, so an equal one added later replaces the hit.
        if (hit && order < hitOrder) continue;
        if (GameObject* h = blocker->PointerHitTest(state.position)) {
            hit = h;
            hitOrder = order;
        }
    }
    interfaceTarget = hit;
    targetFound = true;
}

void Input::TakeOneTransition() {
    state.pressed = false;
    state.released = false;
    std::size_t taken = 0;
    while (taken < pending.size()) {
        const PointerEvent& e = pending[taken++];
        state.position = e.position;
        if (e.kind == PointerEvent::Kind::Press && !state.held) {
            state.pressed = state.held = true;
            state.pressPosition = e.position;
            break;
        }
        if (e.kind == PointerEvent::Kind::Release && state.held) {
            state.released = true;
            state.held = false;
            break;
        }
        // A move, or a press or release that repeats the state we are in: only the position.
    }
    // Events after the transition stay queued: press, move, release gives the press now, the move
    // and release next frame.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Input::AddBlocker(PointerBlocker& blocker) {
    if (std::find(blockers.begin(), blockers.end(), &blocker) == blockers.end())
        blockers.push_back(&blocker);
}

void Input::RemoveBlocker(PointerBlocker& blocker) {
    blockers.erase(std::remove(blockers.begin(), blockers.end(), &blocker), blockers.end());
}

}  // namespace engine
