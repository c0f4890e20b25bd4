#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Tax.h"
#include "game/ui/fuel/TaxUI.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The tax panel as the playable game shows it, under `parent` (an object of a screen-space
// canvas): a 1000 x 500 rounded slate panel ("TaxPanel") with the title and two buttons, a
// green one paying the money tax it shows and a purple one paying the premium tax it shows.
// The TaxUI sits on the panel itself, so its once-a-second refresh runs only while the panel
// is shown. The objects are named as the fields below with a "Tax" prefix.
struct TaxPanel {
    engine::GameObject& panel;
    TaxUI& ui;
    engine::RectTransform& payButton;
    engine::RectTransform& donatePayButton;
    engine::Text& moneyPay;
    engine::Text& donatePay;
};
TaxPanel AddTaxPanel(engine::Scene& scene, engine::GameObject& parent, Tax& tax);

}  // namespace game
