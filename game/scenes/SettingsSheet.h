#pragma once

namespace engine {
class Scene;
}

namespace game {
class Haptic;
}

namespace game::scenes {

struct HudWindow;

inline constexpr const char* kSoundSettingKey = "SettingSoundActive";

// The settings sheet's content: the sound and vibration switches, the rating stars and the
// "Privacy" and "Credits" links (to GameSettings::GetLinks()). No haptic, no vibration switch.
void FillSettingsSheet(engine::Scene& scene, HudWindow& sheet, Haptic* haptic);

}  // namespace game::scenes
