#include "game/time/OneTimeEvent.h"

#include "engine/app/Application.h"
#include "game/time/TimeOutGame.h"
#include "game/time/TimeValues.h"

namespace game {

void OneTimeEvent::Awake() {
    LoadData();
    StartCoroutine(EverySecond());
    TimeOutGame::onTimeOutGame().Add<&OneTimeEvent::TimeCalculate>(this);
    if (timeLeft <= 0) {
        onEventActivated.Invoke();
    } else {
        onEventDeactivated.Invoke();
    }
}

void OneTimeEvent::OnDestroy() {
    // The clock's list outlives this scene; a report must not reach a destroyed event.
    TimeOutGame::onTimeOutGame().Remove<&OneTimeEvent::TimeCalculate>(this);
}

void OneTimeEvent::LoadData() {
    const std::string stored = application().store().GetString(SaveKey(), std::to_string(timeLeft));
    // A value we cannot read counts as no value: the current wait stands.
    timeLeft = ParseSavedInt64(stored).value_or(timeLeft);
}

void OneTimeEvent::SaveData() {
    application().store().SetString(SaveKey(), std::to_string(timeLeft));
}

void OneTimeEvent::TimeCalculate(std::int64_t time) {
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
    for (;;) {
        co_await engine::WaitForSeconds(1);
        // A throwing listener must not stop the countdown for the rest of the run.
        application().Guarded(*this, "TimeCalculate", [this] { TimeCalculate(1); });
    }
}

}  // namespace game
