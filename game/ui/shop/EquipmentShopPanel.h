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

// One shop row for `equipment` under `parent` (a list, or anything: on its own it is 1000
// units wide at its parent's centre): the kind icon, the name and "Level N" on one line; the
// "(X2) " profit, a map-marker button that shows the equipment in the world, a money buy
// button with a coin and the price (green while affordable, slate while not) and a premium
// one with a gem on the next. Its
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
