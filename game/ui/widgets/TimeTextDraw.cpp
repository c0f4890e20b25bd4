#include "game/ui/widgets/TimeTextDraw.h"

#include <array>
#include <cstdio>

#include "engine/scene/GameObject.h"

namespace game {

std::string TimeTextDraw::MinutesAndSeconds(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int rest = static_cast<int>(seconds % 60);
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d", minutes, rest);
    return text.data();
}

void TimeTextDraw::SetMinutesAndSecondsTime(std::int64_t seconds) {
    engine::Text* label = timeText.get();
    if (!label) return;  // the label is gone: nothing to write into
    // The label lays its glyphs out again only when its text changes, so a timer redrawn
    // every second with the same text costs nothing.
    label->SetText(MinutesAndSeconds(seconds));
}

engine::Component& TimeTextDraw::CopyTo(engine::GameObject& target) const {
    TimeTextDraw& copy = target.AddComponent<TimeTextDraw>();
    copy.timeText = timeText;
    copy.SetEnabled(enabled());
    return copy;
}

void TimeTextDraw::RemapReferences(const engine::CopyMap& map) {
    timeText = map.Map(timeText.get());
}

}  // namespace game
