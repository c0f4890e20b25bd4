#pragma once

#include "engine/input/EventTrigger.h"
#include "engine/input/PointerEventData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/SubscriberList.h"
#include "game/world/CampInWorld.h"
#include "game/world/EquipmentInWorld.h"

namespace game {

// Turns the pointer on a machine or camp into taps: a click pays one tap; a finger kept down
// shows the hold indicator after 0.1 s, fills it for 1 s, then gives three heavy pulses and
// taps about ten times a second until the finger is lifted anywhere. A scroll cancels a hold.
// The subscriber lists are class-wide, so one indicator serves every object. Needs an
// engine::EventTrigger on its own object.
class EquipmentEventTriger : public engine::Component {
public:
    static constexpr float secondsWaitToPrepear = 0.1f;
    static constexpr float secondsWaitToStart = 1.0f;
    static constexpr float holdTapsInterval = 0.1f;

    // Fill progress, from about 0 to 1 (or a frame's share above).
    static engine::SubscriberList<float>& onHoldPreparing();
    // The preparation is over: completed, cancelled by a scroll, or the finger lifted.
    static engine::SubscriberList<>& onHoldPreparingFinish();

    // Authored; either or both.
    engine::Ref<EquipmentInWorld> equipmentInWorld;
    engine::Ref<CampInWorld> campInWorld;
    // State.
    engine::RoutineHandle holdRoutine;

    void OnPointerClick(const engine::PointerEventData& data);
    void OnPointerDown(const engine::PointerEventData& data);
    void OnPointerUp(const engine::PointerEventData& data);
    void Tap();

protected:
    void Start() override;

private:
    struct ClassState {
        engine::SubscriberList<float> onHoldPreparing;
        engine::SubscriberList<> onHoldPreparingFinish;
    };
    static ClassState& State();
    static engine::Routine WaitBeforeStartHolding(engine::Ref<EquipmentEventTriger> caller);
};

}  // namespace game
