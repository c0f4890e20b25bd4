/*
 * Builds one mine row with two groups under it, one with the buy buttons and one with the badge,
 * and gives both to a MineInShop. A purchase is shown by switching which group is active, so no
 * widget is created or destroyed at that moment. The clicks reach the mine through
 * MineInShop::Buy, with false for money and true for premium.
 */
#include "game/ui/shop/MineShopPanel.h"

#include "engine/input/EventTrigger.h"
#include "engine/scene/Scene.h"
#include "game/ui/shop/ShopLook.h"

namespace game {

namespace look = shop_look;
using engine::TextAnchor;

MineShopPanel AddMineShopPanel(engine::Scene& scene, engine::GameObject& parent,
                               BuyableObject& mine, const std::string& name) {
    // The name comes from the caller and not from the mine; it is both the caption and part of the
    // object names, so "Mine1" gives "ShopMine1Badge".
    const std::string prefix = "Shop" + name;
    engine::GameObject& rowObject = scene.CreateGameObject(prefix, &parent);
    auto& row = rowObject.AddComponent<engine::RectTransform>();
    row.sizeDelta = {1000, 220};
    look::Panel(rowObject, look::kPanel);

    look::Caption(scene, rowObject, prefix + "Name", {250, 0}, {420, 60}, look::kTitleSize, true,
                  TextAnchor::MiddleLeft)
        .SetText(name);

    // Both buttons share this parent, so one SetActive call in OnPurchased removes them together.
    engine::GameObject& forSale = scene.CreateGameObject(prefix + "NotPurchased", &rowObject);
    look::Fill(forSale);
    look::Button buy = look::MakeButton(scene, forSale, prefix + "BuyButton", {680, 0},
                                        {260, look::kButtonHeight}, look::kBuy);
    buy.label.gameObject().SetName(prefix + "Price");
    look::Button donate = look::MakeButton(scene, forSale, prefix + "DonateButton", {900, 0},
                                           {160, look::kButtonHeight}, look::kPremium);
    donate.label.gameObject().SetName(prefix + "DonatePrice");

    engine::GameObject& owned = scene.CreateGameObject(prefix + "Purchased", &rowObject);
    look::Fill(owned);
    engine::GameObject& badge = scene.CreateGameObject(prefix + "Badge", &owned);
    // Taken as a centre, 790 with a width of 380 ends at 980, the same right edge as the donate
    // button at 900 with 160.
    look::Place(badge, {790, 0}, {380, look::kButtonHeight});
    engine::Image& badgeFace = look::Panel(badge, look::kNeutral);
    badgeFace.raycastTarget = false;
    engine::GameObject& badgeText = scene.CreateGameObject(prefix + "BoughtText", &badge);
    look::Fill(badgeText);
    look::Label(badgeText, look::kTitleSize, true, TextAnchor::MiddleCenter,
                {0.36f, 0.8f, 0.36f, 1})
        .SetText("Bought");
    // Until the mine announces its purchase.
    owned.SetActive(false);

    auto& panel = rowObject.AddComponent<MineInShop>();
    panel.mine = &mine;
    panel.buyButton = &buy.object;
    panel.price = &buy.label;
    panel.donatePrice = &donate.label;
    panel.purchasedGo = &owned;
    panel.notPurchasedGo = &forSale;

    // The handlers test this Ref on each click and do nothing when it is empty.
    const engine::Ref<MineInShop> target(&panel);
    buy.trigger.Add(engine::EventTriggerType::PointerClick,
                    [target](const engine::PointerEventData&) {
                        if (MineInShop* p = target.get()) p->Buy(false);
                    });
    donate.trigger.Add(engine::EventTriggerType::PointerClick,
                       [target](const engine::PointerEventData&) {
                           if (MineInShop* p = target.get()) p->Buy(true);
                       });
    return {panel, row, buy.rect, donate.rect, owned, forSale};
}

}  // namespace game
