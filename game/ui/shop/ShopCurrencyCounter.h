#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Currency.h"
#include "game/ui/kit/UiStyle.h"
#include "game/ui/shop/DrawCurrency.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The shop's counter for `currency` under `parent`: a rounded plate with the currency's icon
// and its amount, right-aligned. A purchase refused for lack of the currency wobbles the
// amount and flashes it red for about half a second. Objects are named "Shop" +
// currencyName + a part ("ShopMoneyAmount").
struct ShopCurrencyCounter {
    static constexpr const char* kTriggerName = "HasNotCurrency";

    DrawCurrency& counter;
    engine::RectTransform& plate;
    engine::Text& amount;
    engine::Animator& animator;
};
ShopCurrencyCounter AddShopCurrencyCounter(engine::Scene& scene, engine::GameObject& parent,
                                           Currency& currency,
                                           ui::IconKind icon = ui::IconKind::Coin);

}  // namespace game
