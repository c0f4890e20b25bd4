#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

struct HudWindow;

inline constexpr const char* kSoundSettingKey = "SettingSoundActive";

// The settings sheet's content: the sound and vibration switches and the rating stars.
void FillSettingsSheet(engine::Scene& scene, HudWindow& sheet);

}  // namespace game::scenes
