#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// What every paying tap in the world does around its pay, shared by equipment and camps.
namespace world_tap {

inline constexpr const char* kTapBonusEvent = "X5TapBonus";
inline constexpr const char* kTapSound = "EquipmentTap";

// True while the scroll camera counts the gesture as a scroll: the tap is ignored.
bool IsScrolling();
// Whether "X5TapBonus" runs. A scene without it logs the registry's error and pays as usual.
bool IsTapBonusRunning();
// The scene's profit-message pool, found at each tap, shows the text at the pointer.
void ShowMessage(const std::string& text, engine::Color color);
// Anchors the camera on the tapped thing unless it is anchored already.
void FollowUnlessAnchored(engine::GameObject* target);
// A light haptic and "EquipmentTap".
void Feedback();

}  // namespace world_tap

}  // namespace game
