#pragma once

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonusWorth.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/ui/windows/RewardToast.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The game's random bonus on `overlay`, built with the interface kit: a gold button reading
// "+" and what a catch pays beside its currency's coin or gem, waiting off the left edge until
// a bonus of `source` is launched, whose tap picks the bonus up; and the reward, a toast that
// says what was caught for two seconds and is then gone (the view grows it in). The toast
// stands in `rewardParent` (the HUD's column under the counters) or, without one, at the top
// of the overlay's safe area. The currency names, speeds and the money and premium events are
// the caller's to set before the scene wakes the view.
struct RandomBonusButton {
    RandomBonus_Visualize& view;
    RandomBonusWorth& worth;
    engine::RectTransform& button;
    engine::Text& label;
    engine::GameObject& coinIcon;
    engine::GameObject& gemIcon;
    engine::RectTransform& reward;
    RewardToast& toast;
};
RandomBonusButton AddRandomBonusButton(engine::Scene& scene, engine::GameObject& overlay,
                                       RandomBonus& source, const std::string& name,
                                       engine::GameObject* rewardParent = nullptr);

}  // namespace game
