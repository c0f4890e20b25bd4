/*
 * Assembles one equipment row: it creates the objects and labels, hands them to an EquipmentInShop
 * on the row object, then connects three click triggers to it. Only the name and the word Level
 * are written here; level, profit, prices and the kind icon are left to EquipmentInShop. The
 * map-marker picture is set here, since it does not depend on the equipment.
 */
#include "game/ui/shop/EquipmentShopPanel.h"

#include <string>

#include "engine/input/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/shop/ShopLook.h"

namespace game {

namespace look = shop_look;
using engine::TextAnchor;

EquipmentShopPanel AddEquipmentShopPanel(engine::Scene& scene, engine::GameObject& parent,
                                         Equipment& equipment, const ShopIcons& icons) {
    // buyableObjectName is both the visible name and part of each object's name, so "Excavator"
    // gives "ShopExcavatorIcon"; two pieces sharing a name would give rows with equal object
    // names.
    const std::string prefix = "Shop" + equipment.buyableObjectName;
    engine::GameObject& rowObject = scene.CreateGameObject(prefix, &parent);
    auto& row = rowObject.AddComponent<engine::RectTransform>();
    row.sizeDelta = {1000, 220};
    look::Panel(rowObject, look::kPanel);

    engine::GameObject& iconObject = scene.CreateGameObject(prefix + "Icon", &rowObject);
    look::Place(iconObject, {110, 0}, {160, 160});
    auto& icon = iconObject.AddComponent<engine::Image>();
    // The icon takes no raycasts, so it does not catch pointers itself. Its sprite comes later,
    // from ShowKindIcon.
    icon.raycastTarget = false;

    engine::Text& name = look::Caption(scene, rowObject, prefix + "Name", {340, 62}, {300, 56},
                                       look::kTitleSize, true, TextAnchor::MiddleLeft);
    name.SetText(equipment.buyableObjectName);
    look::Caption(scene, rowObject, prefix + "LevelCaption", {245, 0}, {110, 48}, look::kBodySize,
                  false, TextAnchor::MiddleLeft, look::kDim)
        .SetText("Level");
    engine::Text& level = look::Caption(scene, rowObject, prefix + "Level", {345, 0}, {90, 48},
                                        look::kBodySize, true, TextAnchor::MiddleLeft);
    // Right-aligned so the digits of the rows line up.
    engine::Text& profit = look::Caption(scene, rowObject, prefix + "Profit", {340, -58}, {300, 48},
                                         look::kBodySize, true, TextAnchor::MiddleRight);

    // This object holds the trigger and is also the mapMarkerButton that EquipmentInShop hides
    // until purchase, so button and picture vanish together.
    engine::GameObject& showObject = scene.CreateGameObject(prefix + "ShowButton", &rowObject);
    auto& showRect = look::Place(showObject, {555, 0}, {110, look::kButtonHeight});
    look::Panel(showObject, look::kNeutral);
    auto& showTrigger = showObject.AddComponent<engine::EventTrigger>();
    engine::GameObject& markerObject = scene.CreateGameObject(prefix + "ShowIcon", &showObject);
    auto& markerRect = markerObject.AddComponent<engine::RectTransform>();
    markerRect.sizeDelta = {76, 76};
    auto& marker = markerObject.AddComponent<engine::Image>();
    marker.sprite = icons.mapMarker.texture;
    marker.spriteUv = icons.mapMarker.uv;
    // Lets the click land on the button behind the picture, where the trigger sits.
    marker.raycastTarget = false;

    look::Button buy = look::MakeButton(scene, rowObject, prefix + "BuyButton", {730, 0},
                                        {220, look::kButtonHeight}, look::kBuy);
    buy.label.gameObject().SetName(prefix + "Price");
    // The repeat of the price, drawn after it as a soft highlight of its digits.
    engine::GameObject& copyObject = scene.CreateGameObject(prefix + "Price2", &buy.object);
    auto& copyRect = look::Fill(copyObject);
    copyRect.anchoredPosition = {0, 2};
    engine::Text& priceCopy =
        look::Label(copyObject, look::kBodySize, true, TextAnchor::MiddleCenter, {1, 1, 1, 0.25f});

    // Taken as centres, 730 with a width of 220 reaches 840, where this button begins at 915 minus
    // 75, so widening either one makes them overlap.
    look::Button donate = look::MakeButton(scene, rowObject, prefix + "DonateButton", {915, 0},
                                           {150, look::kButtonHeight}, look::kPremium);
    donate.label.gameObject().SetName(prefix + "DonatePrice");

    // Start logs an error and gives up if equipment is null, and it writes the labels through
    // these fields, so they have to be set before it runs.
    auto& panel = rowObject.AddComponent<EquipmentInShop>();
    panel.equipment = &equipment;
    panel.level = &level;
    panel.profit = &profit;
    panel.buyButton = &buy.object;
    panel.priceText = &buy.label;
    panel.priceText2 = &priceCopy;
    panel.donatePrice = &donate.label;
    panel.mapMarkerButton = &showObject;
    panel.equipmentIconImage = &icon;
    panel.equipmentIcons = icons.equipment;

    // Each handler keeps a Ref and checks it on the click, rather than holding a plain reference
    // to the panel; an empty one turns the click into nothing.
    const engine::Ref<EquipmentInShop> target(&panel);
    buy.trigger.Add(engine::EventTriggerType::PointerClick,
                    [target](const engine::PointerEventData&) {
                        if (EquipmentInShop* p = target.get()) p->Buy(false);
                    });
    donate.trigger.Add(engine::EventTriggerType::PointerClick,
                       [target](const engine::PointerEventData&) {
                           if (EquipmentInShop* p = target.get()) p->Buy(true);
                       });
    showTrigger.Add(engine::EventTriggerType::PointerClick,
                    [target](const engine::PointerEventData&) {
                        if (EquipmentInShop* p = target.get()) p->ShowInWorld();
                    });
    return {panel, row, name, buy.rect, donate.rect, showRect};
}

}  // namespace game
