#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/Text.h"

namespace game {

// A label that shows a count of seconds as "mm:ss", for timers that never run an hour.
class TimeTextDraw : public engine::Component, public engine::Copyable {
public:
    // Authored.
    engine::Ref<engine::Text> timeText;

    // Writes the minutes (whole hours removed) and seconds, two digits each: 3725 reads
    // "02:05". A count below zero, a timer that ran past its end, reads "00:00".
    void SetMinutesAndSecondsTime(std::int64_t seconds);

    // The text SetMinutesAndSecondsTime writes.
    static std::string MinutesAndSeconds(std::int64_t seconds);

    engine::Component& CopyTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace game
