#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/input/PointerEventSource.h"

namespace engine {

// A pointer played from a script on the frame loop's real time, so the same script gives the
// same gesture at 60 and at 20 frames a second:
//   script.Press({100, 200}).Wait(0.5).DragTo({400, 200}, 0.25).Release();
// Time 0 of the script is the first frame that takes events from it, unless StartAt says
// otherwise. Steps follow one another; only Wait and DragTo take time.
class ScriptedPointer : public PointerEventSource {
public:
    ScriptedPointer& Press(Vector2 at);
    ScriptedPointer& Release();
    // Jumps there at once (a hover, or a finger put down elsewhere after a release).
    ScriptedPointer& MoveTo(Vector2 at);
    // Moves in a straight line at constant speed; every frame in between sees one position.
    ScriptedPointer& DragTo(Vector2 to, double seconds);
    ScriptedPointer& Wait(double seconds);
    // Press, keep still for `holdSeconds`, release.
    ScriptedPointer& Tap(Vector2 at, double holdSeconds = 0);

    void StartAt(double unscaledTime) { origin = unscaledTime; }
    // Script time at which the last step has been played.
    double Duration() const { return scriptEnd; }
    bool Finished() const { return next == steps.size(); }

    void TakeEvents(double unscaledTime, std::vector<PointerEvent>& out) override;

private:
    struct Step {
        PointerEvent::Kind kind;
        double start;     // script time the step begins
        double duration;  // non-zero for a drag only
        Vector2 from;
        Vector2 to;
    };
    void Append(PointerEvent::Kind kind, Vector2 to, double duration);

    std::vector<Step> steps;
    std::size_t next = 0;
    double scriptEnd = 0;
    Vector2 scriptPosition;
    std::optional<double> origin;
};

}  // namespace engine
