#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

// Makes its object swell and settle once, to point the eye at a counter that something was
// just paid into. Only the scale moves (about the object's pivot), so nothing is laid out
// again and the counter's neighbours stay where they are.
class CounterPulse : public engine::Component {
public:
    // Authored.
    float peakScale = 1.25f;
    float seconds = 0.4f;

    // Starts a pulse from the rest size; a pulse under way starts again.
    void Pulse();
    bool IsPulsing() const { return pulsing; }
    // For checks: how many pulses were started.
    int Pulses() const { return pulses; }

protected:
    void OnDisable() override;

private:
    engine::Routine PulseRoutine();
    void SetScale(float scale);

    engine::RoutineHandle running;
    bool pulsing = false;
    int pulses = 0;
};

}  // namespace game
