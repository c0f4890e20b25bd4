#pragma once

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "game/core/SuffixedKey.h"

namespace game {

// Waits a random number of seconds, counting offline time too, then stays active until the
// scene's wiring restarts it. While active it fires onEventActivated on every counted second
// and every offline report, so whatever it unlocks can be shown again at any time.
class OneTimeEvent : public engine::Component {
public:
    // Authored.
    std::int32_t minTimeWait = 0;  // inclusive
    std::int32_t maxTimeWait = 0;  // exclusive
    std::string eventTagName;
    // Seconds until active; 0 or less means active. Authored as the first wait.
    std::int64_t timeLeft = 0;
    engine::EditorEvent<> onEventActivated;
    engine::EditorEvent<> onEventDeactivated;

    bool isActiveEvent() const { return timeLeft <= 0; }

    // Called from the scene's wiring. The new wait is saved by the next counted second, not
    // here: a quit within that second finds the event still active.
    void RestartEvent();

    // Counts time seconds down: 1 from the per-second routine, the offline seconds from the
    // offline-time clock.
    void TimeCalculate(std::int64_t time);

    void LoadData();
    void SaveData();

    const std::string& SaveKey() const { return saveKey.For(eventTagName); }

protected:
    void Awake() override;

private:
    engine::Routine EverySecond();

    // TimeCalculate on the offline-time clock's class-wide list, which outlives the scene.
    engine::Subscription offlineSeconds;
    SuffixedKey saveKey{"_TimeLeft"};
};

}  // namespace game
