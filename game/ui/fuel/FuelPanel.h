#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/FuelSystem.h"
#include "game/ui/fuel/FuelShop.h"
#include "game/ui/widgets/SimpleProgressBar.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The fuel panel as the playable game shows it, under `parent` (an object of a screen-space
// canvas): a 1000 x 700 rounded slate panel ("FuelPanel") holding the title, fuel against
// tank size, the time the fuel lasts, a gauge whose fill grows (eased) from empty to full
// inside its track and turns red when the tank runs dry, a big free "Fill" button and the tank
// upgrade's money and premium buttons. The FuelShop sits on the panel itself, so showing and hiding
// the panel enables and disables it. The objects are named as the fields below with a "Fuel"
// prefix.
struct FuelPanel {
    engine::GameObject& panel;
    FuelShop& shop;
    engine::Text& fuelAndTankSize;
    engine::Text& workTime;
    SimpleProgressBar& bar;
    engine::Image& barFill;
    engine::RectTransform& fillButton;
    engine::RectTransform& upgradeButton;
    engine::RectTransform& donateUpgradeButton;
    engine::Text& upgradePrice;
    engine::Text& donateUpgradePrice;
};
FuelPanel AddFuelPanel(engine::Scene& scene, engine::GameObject& parent, FuelSystem& fuelSystem);

}  // namespace game
