/*
 * Plays a list of timed steps as pointer events. The builder methods append steps, with scriptEnd
 * and scriptPosition carrying the end of one step into the start of the next; TakeEvents then
 * walks the list by elapsed time, with next marking the first unfinished step.
 */
#include "engine/input/ScriptedPointer.h"

namespace engine {

void ScriptedPointer::Append(PointerEvent::Kind kind, Vector2 to, double duration) {
    // Reads the old scriptEnd and scriptPosition as the step's start, so both are advanced only
    // afterwards.
    steps.push_back({kind, scriptEnd, duration, scriptPosition, to});
    scriptEnd += duration;
    scriptPosition = to;
}

ScriptedPointer& ScriptedPointer::Press(Vector2 at) {
    Append(PointerEvent::Kind::Press, at, 0);
    return *this;
}

ScriptedPointer& ScriptedPointer::Release() {
    Append(PointerEvent::Kind::Release, scriptPosition, 0);
    return *this;
}

ScriptedPointer& ScriptedPointer::MoveTo(Vector2 at) {
    Append(PointerEvent::Kind::Move, at, 0);
    return *this;
}

ScriptedPointer& ScriptedPointer::DragTo(Vector2 to, double seconds) {
    Append(PointerEvent::Kind::Move, to, seconds > 0 ? seconds : 0);
    return *this;
}

ScriptedPointer& ScriptedPointer::Wait(double seconds) {
    // Adds no step, so a wait at the end lengthens Duration but does not hold back Finished.
    if (seconds > 0) scriptEnd += seconds;
    return *this;
}

ScriptedPointer& ScriptedPointer::Tap(Vector2 at, double holdSeconds) {
    return Press(at).Wait(holdSeconds).Release();
}

void ScriptedPointer::TakeEvents(double unscaledTime, std::vector<PointerEvent>& out) {
    if (!origin) origin = unscaledTime;
    // A small tolerance so frames of 1/60 s that add up to a step's time do not miss it by a
    // rounding error and shift the whole gesture by a frame.
    const double now = unscaledTime - *origin + 1e-9;
    while (next < steps.size()) {
        const Step& step = steps[next];
        if (step.start > now) return;
        // A drag from x 100 to 400 that starts at 0.5 and lasts 0.25 is halfway at 0.625 and
        // reports 250. It stays the current step until its time is up, then reports its exact end.
        if (step.duration > 0 && now < step.start + step.duration) {
            const float t = static_cast<float>((now - step.start) / step.duration);
            out.push_back({step.kind, step.from + (step.to - step.from) * t});
            return;
        }
        out.push_back({step.kind, step.to});
        ++next;
    }
}

}  // namespace engine
