/*
 * Builds one mine row that holds both of its states at once: a group with two price buttons and a
 * "Bought" badge, side by side in the same line. MineInShop gets both groups and switches between
 * them when the mine reports its purchase, and the buttons call its Buy. Button colours depend on
 * the mine's two currencies and on prices asked from the mine.
 */
#include "game/ui/shop/MineShopPanel.h"

#include "engine/scene/Scene.h"
#include "game/ui/kit/UiKit.h"

namespace game {

using engine::TextAnchor;
using ui::ButtonRole;
using ui::IconKind;
using ui::TextRole;

// The caller's name is both the visible heading and part of the object names, so two mines need
// different names to be told apart.
MineShopPanel AddMineShopPanel(engine::Scene& scene, engine::GameObject& parent,
                               BuyableObject& mine, const std::string& name) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    const std::string prefix = "Shop" + name;
    engine::GameObject& rowObject = kit.ListRow(parent, prefix);
    // One line: it keeps its height and leaves the room to the machines' rows.
    ui::Kit::Grow(rowObject, -1, 0);
    engine::GameObject& line = kit.Row(rowObject, prefix + "Line", look.gap);
    kit.Grow(kit.Label(line, prefix + "Name", TextRole::Heading, name).gameObject(), 1, -1);

    // One of the two shows: the buttons until the mine is bought, the badge after.
    engine::GameObject& forSale = kit.Row(line, prefix + "NotPurchased", look.gap);
    ui::ButtonParts buy =
        kit.PriceButton(forSale, prefix + "BuyButton", ButtonRole::Buy, IconKind::Coin, {});
    buy.label.gameObject().SetName(prefix + "Price");
    kit.Size(buy.object, {look.touchTarget, look.touchTarget},
             {look.priceWidth, look.buttonHeight});
    ui::ButtonParts donate =
        kit.PriceButton(forSale, prefix + "DonateButton", ButtonRole::Premium, IconKind::Gem, {});
    donate.label.gameObject().SetName(prefix + "DonatePrice");
    kit.Size(donate.object, {look.touchTarget, look.touchTarget},
             {look.premiumWidth, look.buttonHeight});

    engine::GameObject& owned =
        kit.Panel(line, prefix + "Purchased", ui::PanelRole::Plate, engine::LayoutAxis::Horizontal,
                  0, {look.padding, look.padding, 0, 0});
    owned.GetComponent<engine::Image>()->raycastTarget = false;
    // As high as the buttons it replaces, so the row keeps its height when the badge takes over.
    kit.Size(owned, {-1, look.buttonHeight}, {-1, look.buttonHeight});
    engine::Text& bought = kit.Label(owned, prefix + "BoughtText", TextRole::Heading, "Bought",
                                     TextAnchor::MiddleCenter);
    bought.color = look.profit;
    // Until the mine announces its purchase.
    owned.SetActive(false);

    auto& panel = rowObject.AddComponent<MineInShop>();
    panel.mine = &mine;
    panel.buyButton = &buy.object;
    panel.price = &buy.label;
    panel.donatePrice = &donate.label;
    panel.purchasedGo = &owned;
    panel.notPurchasedGo = &forSale;

    // Click handlers run after this function has returned, so they capture this reference by value
    // and do nothing once the panel is gone.
    const engine::Ref<MineInShop> self(&panel);
    ui::Kit::OnClick(buy, [self] {
        if (MineInShop* p = self.get()) p->Buy(false);
    });
    ui::Kit::OnClick(donate, [self] {
        if (MineInShop* p = self.get()) p->Buy(true);
    });
    const engine::Ref<BuyableObject> item(&mine);
    // A mine's price is fixed and asked for without a level, so unlike an equipment row nothing
    // here watches for a price change. A mine that is gone gives a price of 0.
    kit.ShowAffordable(buy, look.buy, mine.moneyCurency.get(), [item] {
        const BuyableObject* m = item.get();
        return m ? m->GetPrice() : engine::BigInteger(0);
    });
    kit.ShowAffordable(donate, look.premium, mine.donateCurrency.get(), [item] {
        const BuyableObject* m = item.get();
        return m ? m->GetDonatePrice() : engine::BigInteger(0);
    });
    auto& row = *rowObject.GetComponent<engine::RectTransform>();
    return {panel, row, buy.rect, donate.rect, owned, forSale};
}

}  // namespace game
