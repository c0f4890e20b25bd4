/*
 * Runs a two-phase countdown, a wait and then an event, on one shared timeLeft. Awake registers
 * the component, starts the per-second routine, restores the saved state for the kind that counts
 * offline time, and announces the current phase. From then on TimeCalculate serves both the
 * routine and the offline-time report: it subtracts, reports progress, swaps phase when the time
 * is up and saves. Other code finds the component by its identifier through the registry.
 */
#include "game/time/RepeatingEvent.h"

#include "engine/app/Application.h"
#include "engine/routine/EverySeconds.h"
#include "game/time/TimeOutGame.h"
#include "game/time/TimeValues.h"

namespace game {

namespace {
constexpr const char* kTrue = "True";
constexpr const char* kFalse = "False";
}  // namespace

RepeatingEvent::Registry& RepeatingEvent::repeatingEvents() {
    return engine::Application::Current().Statics<Registry>();
}

RepeatingEvent* RepeatingEvent::GetRepeatingEventByID(const std::string& repeatingEventID) {
    Registry& registry = repeatingEvents();
    // An entry whose event was destroyed stays in the map as a null reference, so it falls through
    // to the same error as an unknown identifier.
    if (auto it = registry.find(repeatingEventID); it != registry.end())
        if (RepeatingEvent* event = it->second.get()) return event;
    engine::Debug().Error("RepeatingEvent: '" + repeatingEventID + "' not found!");
    return nullptr;
}

void RepeatingEvent::Awake() {
    Register();
    StartCoroutine(EverySecond());
    if (CountsOfflineTime())
        offlineSeconds =
            TimeOutGame::onTimeOutGame().Subscribe<&RepeatingEvent::TimeCalculate>(this);
    // The draw comes before LoadData so that, with nothing readable stored, the drawn wait stands;
    // a stored time replaces it.
    if (timeLeft <= 0)
        timeLeft = application().random().Range(minTimeWithoutEvent, maxTimeWithOutEvent);
    if (CountsOfflineTime()) LoadData();
    if (isEvent) {
        onEventBegin.Invoke();
    } else {
        onEventFinish.Invoke();
    }
}

void RepeatingEvent::Register() {
    auto [it, added] = repeatingEvents().try_emplace(eventNameID, this);
    if (added) return;
    if (!it->second) {
        // The event registered first is gone (its scene was unloaded): this one takes over.
        it->second = this;
        return;
    }
    application().log().Warning("RepeatingEvent: '" + eventNameID +
                                "' is already registered; the first one stays registered.");
}

void RepeatingEvent::LoadData() {
    engine::SaveStore& store = application().store();
    // A value we cannot read counts as no value.
    timeLeft = ParseSavedInt64(store.GetString(TimeLeftKey(), std::to_string(timeLeft)))
                   .value_or(timeLeft);
    eventLifeTime =
        ParseSavedInt64(store.GetString(EventLifeTimeKey(), std::to_string(eventLifeTime)))
            .value_or(eventLifeTime);
    isEvent = store.GetString(IsEventKey(), kFalse) == kTrue;
}

void RepeatingEvent::SaveData() {
    engine::SaveStore& store = application().store();
    // The three keys are one state: a phase change stored halfway would bring the event back
    // running with the length of a wait.
    engine::SaveTransaction scope(store);
    store.SetString(TimeLeftKey(), std::to_string(timeLeft));
    store.SetString(EventLifeTimeKey(), std::to_string(eventLifeTime));
    store.SetString(IsEventKey(), isEvent ? kTrue : kFalse);
}

void RepeatingEvent::TimeCalculate(std::int64_t time) {
    timeLeft = SubtractClamped(timeLeft, time);
    // Progress goes out before the phase check, so it still belongs to the event being counted: 5
    // seconds left of 20 gives 0.25.
    if (isEvent)
        inEventTimeProgress.Invoke(static_cast<float>(timeLeft) /
                                   static_cast<float>(eventLifeTime));
    if (timeLeft <= 0) {
        // The new phase is in place before anyone hears of it.
        engine::Random& random = application().random();
        if (isEvent) {
            timeLeft = random.Range(minTimeWithoutEvent, maxTimeWithOutEvent);
            isEvent = false;
            onEventFinish.Invoke();
        } else {
            const std::int64_t length = random.Range(minTimeInEvent, maxTimeInEvent);
            // Both fields take the same draw, so progress is measured against this event's full
            // length.
            timeLeft = length;
            eventLifeTime = length;
            isEvent = true;
            onEventBegin.Invoke();
        }
    }
    // isEvent is read again after a possible swap: an event that just began reports its full
    // length in the same call, and one that just ended reports nothing.
    if (isEvent) inEventSecondsTimeLeft.Invoke(timeLeft);
    if (!CountsOfflineTime()) return;
    SaveData();
}

engine::Routine RepeatingEvent::EverySecond() {
    return engine::EverySeconds(*this, 1, "TimeCalculate", [this] { TimeCalculate(1); });
}

}  // namespace game
