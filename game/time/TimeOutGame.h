#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/signal/SubscriberList.h"

namespace game {

// Remembers when the game was last known to run and reports the whole seconds since then:
// once shortly after start (the time the game was closed) and at every regained focus.
class TimeOutGame : public engine::Component {
public:
    // Class-wide: subscribers add themselves at their creation. A report may be 0 or negative
    // (the clock was set back); each subscriber decides what that means.
    static engine::SubscriberList<std::int64_t>& onTimeOutGame();

    // Ticks of local time as decimal text; not behind the save switch.
    static constexpr const char* kSaveKey = "GameLastFocusTime";
    static constexpr double kStepSeconds = 1;
    // The platform's own focus call while the application starts falls within these frames.
    static constexpr std::uint64_t kStartFrames = 10;

protected:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct ClassState {
        engine::SubscriberList<std::int64_t> onTimeOutGame;
    };

    void CheckOutGameTime();
    void WriteNow();
    engine::Routine StartTimeOutGame();
    engine::Routine EverySecond();
};

}  // namespace game
