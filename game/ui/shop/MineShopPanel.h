#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"
#include "game/ui/shop/MineInShop.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// One shop row for `mine` under `parent` (a list, or on its own 1000 units wide at its
// parent's centre): the name, then either the money and premium buy buttons (not yet
// purchased; slate while out of reach) or a "Bought" badge; its objects are named "Shop" + name + a
// part ("ShopMine1BuyButton").
struct MineShopPanel {
    MineInShop& panel;
    engine::RectTransform& row;
    engine::RectTransform& buyButton;
    engine::RectTransform& donateButton;
    engine::GameObject& purchased;
    engine::GameObject& notPurchased;
};
MineShopPanel AddMineShopPanel(engine::Scene& scene, engine::GameObject& parent,
                               BuyableObject& mine, const std::string& name);

}  // namespace game
