/*
 * Builds one equipment row out of kit widgets, then hands those widgets to an EquipmentInShop
 * component that does the row's work from then on. Level and profit are created with empty text,
 * and the component fills them from the equipment's announcements. Taps go the other way, from the
 * buttons through the component's Buy and ShowInWorld. Button colours run beside it:
 * ShowAffordable gets a currency and a function that asks the equipment for its current price.
 */
#include "game/ui/shop/EquipmentShopPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/AffordableColor.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/windows/ColorShineSingle.h"

namespace game {

using engine::TextAnchor;
using ui::ButtonRole;
using ui::IconKind;
using ui::TextRole;

// The name and both currencies are read from the equipment once, here, so they must be set before
// the call. Two pieces with the same buyableObjectName would get rows with identical object names.
EquipmentShopPanel AddEquipmentShopPanel(engine::Scene& scene, engine::GameObject& parent,
                                         Equipment& equipment, const ShopIcons& icons) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    const std::string prefix = "Shop" + equipment.buyableObjectName;
    // Two lines: what it is, then what it earns and the buttons that buy it.
    engine::GameObject& rowObject = kit.ListRow(parent, prefix);

    engine::GameObject& about = kit.Row(rowObject, prefix + "About", look.gap);
    engine::GameObject& iconObject = kit.Box(about, prefix + "Icon");
    kit.Size(iconObject, {look.iconSize, look.iconSize}, {look.iconSize, look.iconSize}, {0, 0});
    auto& icon = iconObject.AddComponent<engine::Image>();
    icon.raycastTarget = false;
    engine::Text& name =
        kit.Label(about, prefix + "Name", TextRole::Heading, equipment.buyableObjectName);
    // Takes the line's spare width, so the caption and the level sit at its right end.
    kit.Grow(name.gameObject(), 1, -1);
    kit.Label(about, prefix + "LevelCaption", TextRole::Note, "Level", TextAnchor::MiddleRight);
    engine::Text& level = kit.Label(about, prefix + "Level", TextRole::Heading, "");

    engine::GameObject& deal = kit.Row(rowObject, prefix + "Deal", look.gap);
    // Right-aligned so the digits of the rows line up.
    engine::Text& profit =
        kit.Label(deal, prefix + "Profit", TextRole::Body, "", TextAnchor::MiddleRight);
    profit.bold = true;
    kit.Grow(profit.gameObject(), 1, -1);

    ui::ButtonParts show = kit.Button(deal, prefix + "ShowButton", ButtonRole::Neutral, "", {});
    // This button shows a picture, so its empty text label is switched off and the marker image
    // below takes its place.
    show.label.gameObject().SetActive(false);
    kit.Size(show.object, {look.touchTarget, look.touchTarget},
             {look.touchTarget, look.buttonHeight}, {0, 0});
    engine::GameObject& markerObject = kit.Box(show.object, prefix + "ShowIcon");
    kit.Size(markerObject, {look.iconSize, look.iconSize}, {look.iconSize, look.iconSize});
    auto& marker = markerObject.AddComponent<engine::Image>();
    marker.sprite = icons.mapMarker.texture;
    marker.spriteUv = icons.mapMarker.uv;
    marker.raycastTarget = false;

    ui::ButtonParts buy =
        kit.PriceButton(deal, prefix + "BuyButton", ButtonRole::Buy, IconKind::Coin, {});
    buy.label.gameObject().SetName(prefix + "Price");
    kit.Size(buy.object, {look.touchTarget, look.touchTarget},
             {look.priceWidth, look.buttonHeight});
    // The repeat of the price, drawn over it as a soft highlight of its digits.
    engine::GameObject& copyObject = kit.Box(buy.label.gameObject(), prefix + "Price2");
    // A child of the price label, so it moves and hides with it; the shift of 2 units keeps the
    // highlight from covering the digits exactly.
    ui::Kit::Stretch(copyObject).anchoredPosition = {0, 2};
    auto& copyText = copyObject.AddComponent<engine::Text>();
    // Same size limits as the label under it: with best fit on, other limits could settle on
    // another size, and the two copies of the digits would no longer line up.
    copyText.fontSize = buy.label.fontSize;
    copyText.minFontSize = buy.label.minFontSize;
    copyText.bestFit = true;
    copyText.bold = true;
    copyText.alignment = TextAnchor::MiddleCenter;
    copyText.color = {1, 1, 1, 0.25f};
    copyText.raycastTarget = false;

    ui::ButtonParts donate =
        kit.PriceButton(deal, prefix + "DonateButton", ButtonRole::Premium, IconKind::Gem, {});
    donate.label.gameObject().SetName(prefix + "DonatePrice");
    kit.Size(donate.object, {look.touchTarget, look.touchTarget},
             {look.premiumWidth, look.buttonHeight});

    auto& panel = rowObject.AddComponent<EquipmentInShop>();
    panel.equipment = &equipment;
    panel.level = &level;
    panel.profit = &profit;
    panel.buyButton = &buy.object;
    panel.priceText = &buy.label;
    panel.priceText2 = &copyText;
    panel.donatePrice = &donate.label;
    panel.mapMarkerButton = &show.object;
    panel.equipmentIconImage = &icon;
    // Copies the list but not the pictures: each entry shares ownership of its texture, so the
    // atlas lives on after the caller's ShopIcons is gone.
    panel.equipmentIcons = icons.equipment;

    // A purchase lights its row, so the eye finds what changed and its new numbers.
    if (auto* face = rowObject.GetComponent<engine::Image>()) {
        auto& glow = rowObject.AddComponent<ColorShineSingle>();
        glow.graphic = face;
        glow.shineColor = look.gold;
        glow.shineSpeed = 6;
        glow.seconds = 0.15f;
        // The event also fires on refreshes, so the row lights up then too.
        panel.onPurchased.AddListener([g = engine::Ref<ColorShineSingle>(&glow)] {
            if (ColorShineSingle* shine = g.get()) shine->Shine();
        });
    }

    // The click handlers are called after this function has returned, so they hold this checked
    // reference by value.
    const engine::Ref<EquipmentInShop> self(&panel);
    ui::Kit::OnClick(buy, [self] {
        if (EquipmentInShop* p = self.get()) p->Buy(false);
    });
    ui::Kit::OnClick(donate, [self] {
        if (EquipmentInShop* p = self.get()) p->Buy(true);
    });
    ui::Kit::OnClick(show, [self] {
        if (EquipmentInShop* p = self.get()) p->ShowInWorld();
    });
    // The level is read inside the function, not captured: at level 3 it asks for
    // GetPriceByLevel(3), and once the level is 4 for GetPriceByLevel(4). A piece that is gone
    // gives a price of 0.
    kit.ShowAffordable(
        buy, look.buy, equipment.moneyCurency.get(), [e = engine::Ref<Equipment>(&equipment)] {
            const Equipment* piece = e.get();
            return piece ? piece->GetPriceByLevel(piece->level) : engine::BigInteger(0);
        });
    kit.ShowAffordable(donate, look.premium, equipment.donateCurrency.get(),
                       [e = engine::Ref<Equipment>(&equipment)] {
                           const Equipment* piece = e.get();
                           return piece ? piece->GetDonatePrice() : engine::BigInteger(0);
                       });
    // A new level has a new price.
    if (auto* affordable = buy.object.GetComponent<ui::AffordableColor>())
        affordable->WatchPrice(equipment.onPriceChanged);
    auto& row = *rowObject.GetComponent<engine::RectTransform>();
    return {panel, row, name, buy.rect, donate.rect, show.rect};
}

}  // namespace game
