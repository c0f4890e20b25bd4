/*
 * Routes pointer events on an object to its machine, its camp or both. Start registers the
 * handlers; a click goes straight to Tap, while a press starts a coroutine that reports its
 * progress to the shared subscriber lists and then calls Tap repeatedly. The handle in holdRoutine
 * lets a release or a new press stop that coroutine.
 */
#include "game/world/EquipmentEventTriger.h"

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "game/services/Haptic.h"
#include "game/world/WorldTap.h"

namespace game {

EquipmentEventTriger::ClassState& EquipmentEventTriger::State() {
    // The lists are reached through the current application, so all components running in it share
    // one pair.
    return engine::Application::Current().Statics<ClassState>();
}

engine::SubscriberList<float>& EquipmentEventTriger::onHoldPreparing() {
    return State().onHoldPreparing;
}

engine::SubscriberList<>& EquipmentEventTriger::onHoldPreparingFinish() {
    return State().onHoldPreparingFinish;
}

void EquipmentEventTriger::Start() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) {
        application().log().Warning("EquipmentEventTriger on '" + gameObject().name() +
                                    "': no EventTrigger on the object; it cannot be tapped.");
        return;
    }
    // The trigger may outlive this component: its entries reach us through a checked reference.
    const engine::Ref<EquipmentEventTriger> self(this);
    trigger->Add(engine::EventTriggerType::PointerClick, [self](const auto& data) {
        if (EquipmentEventTriger* t = self.get()) t->OnPointerClick(data);
    });
    trigger->Add(engine::EventTriggerType::PointerDown, [self](const auto& data) {
        if (EquipmentEventTriger* t = self.get()) t->OnPointerDown(data);
    });
    trigger->Add(engine::EventTriggerType::PointerUp, [self](const auto& data) {
        if (EquipmentEventTriger* t = self.get()) t->OnPointerUp(data);
    });
}

void EquipmentEventTriger::OnPointerClick(const engine::PointerEventData&) {
    if (!world_tap::IsScrolling()) Tap();
}

void EquipmentEventTriger::Tap() {
    if (EquipmentInWorld* equipment = equipmentInWorld.get()) equipment->TapToMakeMoney();
    if (CampInWorld* camp = campInWorld.get()) camp->OnCampTap();
}

void EquipmentEventTriger::OnPointerDown(const engine::PointerEventData&) {
    if (world_tap::IsScrolling()) return;
    // Stopping the earlier routine keeps two hold loops from tapping for the same object.
    if (holdRoutine) StopCoroutine(holdRoutine);
    holdRoutine = StartCoroutine(WaitBeforeStartHolding(this));
}

void EquipmentEventTriger::OnPointerUp(const engine::PointerEventData&) {
    if (holdRoutine) StopCoroutine(holdRoutine);
    holdRoutine = {};
    // Sent on each release, even after a short click or a completed hold that already reported its
    // end, so subscribers must accept repeats.
    onHoldPreparingFinish().Invoke();
}

engine::Routine EquipmentEventTriger::WaitBeforeStartHolding(
    engine::Ref<EquipmentEventTriger> caller) {
    float secToPrepear = secondsWaitToPrepear;
    float secToStart = secondsWaitToStart;
    while (secToStart > 0) {
        const float dt = static_cast<float>(engine::Time::deltaTime());
        // The two countdowns run one after the other: no progress is reported until the first is
        // used up. At 0.02 s a frame the first report is 0.02; a last step of 0.04 s with 0.02 s
        // left reports 1.02.
        if (secToPrepear > 0) {
            secToPrepear -= dt;
        } else {
            secToStart -= dt;
            onHoldPreparing().Invoke((secondsWaitToStart - secToStart) / secondsWaitToStart);
        }
        if (world_tap::IsScrolling()) break;
        co_await engine::WaitForEndOfFrame();
    }
    onHoldPreparingFinish().Invoke();
    if (!world_tap::IsScrolling())
        if (Haptic* haptic = Haptic::GetSingleton()) haptic->RepeatHeavyTaptic(3);
    for (;;) {
        // The component may be gone after a wait, so it is looked up again on each round.
        EquipmentEventTriger* self = caller.get();
        if (!self) co_return;
        // A hold broken off by scrolling also gets here, but the machine and the camp both ignore
        // taps while scrolling, and the next line then ends the routine.
        self->Tap();
        if (world_tap::IsScrolling() || !engine::Input::Current().pointer().held) co_return;
        co_await engine::WaitForSeconds(holdTapsInterval);
    }
}

}  // namespace game
