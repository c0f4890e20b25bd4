#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Equipment.h"
#include "game/ui/shop/EquipmentInShop.h"
#include "game/ui/shop/ShopIcons.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// One shop row of 1000 x 220 reference units for `equipment` under `parent` (a canvas or a
// list in one): the kind icon, the name, "Level N", the "(X2) " profit, a green money buy
// button with the price, a purple premium one and a map-marker button that shows the
// equipment in the world. The row sits at its parent's centre; the caller places it. Its
// objects are named "Shop" + buyableObjectName + a part ("ShopExcavatorBuyButton").
struct EquipmentShopPanel {
    EquipmentInShop& panel;
    engine::RectTransform& row;
    engine::Text& name;
    engine::RectTransform& buyButton;
    engine::RectTransform& donateButton;
    engine::RectTransform& showButton;
};
EquipmentShopPanel AddEquipmentShopPanel(engine::Scene& scene, engine::GameObject& parent,
                                         Equipment& equipment, const ShopIcons& icons);

}  // namespace game
