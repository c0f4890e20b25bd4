#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "game/core/SuffixedKey.h"

namespace game {

enum class RepeatingEventTimeCalculateType : std::int32_t {
    OutGameTimeCalculate = 0,     // counts offline seconds too; state kept in the save store
    InGameOnlyTimeCalculate = 1,  // counts only while the game runs; nothing read or written
};

// timeLeft / eventLifeTime of a running event, each counted second.
using InRepeatingEventTimeProgress = engine::EditorEvent<float>;
// timeLeft of a running event, each counted second.
using InRepeatingEventLifeTimeLeft = engine::EditorEvent<std::int64_t>;

// Alternates for ever between a waiting phase and an event phase, each of a random whole
// number of seconds, and registers itself under eventNameID so others can ask whether its
// event runs (the taps ask for "X5TapBonus").
class RepeatingEvent : public engine::Component {
public:
    // Authored.
    RepeatingEventTimeCalculateType timeCalculateType =
        RepeatingEventTimeCalculateType::OutGameTimeCalculate;
    std::string eventNameID;               // unique among all repeating and one-time events
    std::int32_t minTimeWithoutEvent = 0;  // inclusive
    std::int32_t maxTimeWithOutEvent = 0;  // exclusive
    std::int32_t minTimeInEvent = 0;       // inclusive; authored so an event lasts 1 s or more
    std::int32_t maxTimeInEvent = 0;       // exclusive
    engine::EditorEvent<> onEventBegin;
    engine::EditorEvent<> onEventFinish;
    InRepeatingEventTimeProgress inEventTimeProgress;
    InRepeatingEventLifeTimeLeft inEventSecondsTimeLeft;

    // State; authored values are the starting state of a fresh event.
    std::int64_t timeLeft = 0;
    std::int64_t eventLifeTime = 0;
    bool isEvent = false;

    // The registered event, or null (with an error in the log) when none is registered
    // under that identifier or it has been destroyed.
    static RepeatingEvent* GetRepeatingEventByID(const std::string& repeatingEventID);

    bool IsEvent() const { return isEvent; }
    RepeatingEventTimeCalculateType GetTimeCalculateType() const { return timeCalculateType; }

    // Counts time seconds down and changes phase at most once: whatever goes beyond the end
    // of a phase is dropped, so a new phase always starts with its full drawn length.
    void TimeCalculate(std::int64_t time);

    const std::string& TimeLeftKey() const { return timeLeftKey.For(eventNameID); }
    const std::string& EventLifeTimeKey() const { return eventLifeTimeKey.For(eventNameID); }
    const std::string& IsEventKey() const { return isEventKey.For(eventNameID); }

protected:
    void Awake() override;

private:
    // Class-wide and never cleared. Entries read as none once their event is destroyed.
    using Registry = std::map<std::string, engine::Ref<RepeatingEvent>, std::less<>>;
    static Registry& repeatingEvents();

    bool CountsOfflineTime() const {
        return timeCalculateType == RepeatingEventTimeCalculateType::OutGameTimeCalculate;
    }
    void Register();
    void LoadData();
    void SaveData();
    engine::Routine EverySecond();

    // TimeCalculate on the offline-time clock's class-wide list (out-of-game kind only).
    engine::Subscription offlineSeconds;
    SuffixedKey timeLeftKey{"_TimeLeft"};
    SuffixedKey eventLifeTimeKey{"_EventLifeTime"};
    SuffixedKey isEventKey{"_IsEvent"};
};

}  // namespace game
