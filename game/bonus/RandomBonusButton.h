#pragma once

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonus_Visualize.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The game's random bonus on `overlay`: a rounded button with its label, waiting off the
// left edge until a bonus of `source` is launched, whose tap picks the bonus up; and the
// reward display, centred and shrunk to nothing until then. The currency names, speeds and
// the money and premium events are the caller's to set before the scene wakes the view.
struct RandomBonusButton {
    RandomBonus_Visualize& view;
    engine::RectTransform& button;
    engine::Text& label;
    engine::RectTransform& reward;
};
RandomBonusButton AddRandomBonusButton(engine::Scene& scene, engine::GameObject& overlay,
                                       RandomBonus& source, const std::string& name);

}  // namespace game
