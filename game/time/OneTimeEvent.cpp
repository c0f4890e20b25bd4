/*
 * Counts one saved wait down to an active state. Awake restores the wait, then a per-second
 * routine and the offline-time report both feed TimeCalculate, which saves while it counts and
 * fires the activation event once nothing is left. RestartEvent draws the next wait.
 */
#include "game/time/OneTimeEvent.h"

#include "engine/app/Application.h"
#include "engine/routine/EverySeconds.h"
#include "game/time/TimeOutGame.h"
#include "game/time/TimeValues.h"

namespace game {

void OneTimeEvent::Awake() {
    LoadData();
    StartCoroutine(EverySecond());
    offlineSeconds = TimeOutGame::onTimeOutGame().Subscribe<&OneTimeEvent::TimeCalculate>(this);
    if (timeLeft <= 0) {
        onEventActivated.Invoke();
    } else {
        onEventDeactivated.Invoke();
    }
}

void OneTimeEvent::LoadData() {
    const std::string stored = application().store().GetString(SaveKey(), std::to_string(timeLeft));
    // A value we cannot read counts as no value: the current wait stands.
    timeLeft = ParseSavedInt64(stored).value_or(timeLeft);
}

void OneTimeEvent::SaveData() {
    application().store().SetString(SaveKey(), SavedInt64Text(timeLeft).view());
}

void OneTimeEvent::TimeCalculate(std::int64_t time) {
    // An active event skips the count and the save and goes straight to the activation call. With
    // 5 seconds left, a report of 60 stores -55, which loads as active.
    if (timeLeft > 0) {
        timeLeft = SubtractClamped(timeLeft, time);
        SaveData();
        if (timeLeft > 0) return;
    }
    onEventActivated.Invoke();
}

void OneTimeEvent::RestartEvent() {
    timeLeft = application().random().Range(minTimeWait, maxTimeWait);
    onEventDeactivated.Invoke();
}

engine::Routine OneTimeEvent::EverySecond() {
    return engine::EverySeconds(*this, 1, "TimeCalculate", [this] { TimeCalculate(1); });
}

}  // namespace game
