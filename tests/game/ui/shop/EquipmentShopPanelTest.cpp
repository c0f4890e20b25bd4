/*
 * Checks the shop rows as a player meets them: the size and look of their parts, then purchases
 * made by real taps. The Shop fixture builds the panels on an overlay canvas and lays them out,
 * and a scripted pointer fed into the input system presses at a button's screen position. The
 * results are read from the economy as well as from the panel.
 */
#include "game/ui/shop/EquipmentShopPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/game/ui/shop/ShopFixture.h"

using namespace shop_test;

namespace {

// Every object of a row, the row included.
void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // The parent goes in before its children, and the recursion reaches every depth.
    out.push_back(&object);
    for (engine::Transform* child : object.transform().children())
        Collect(child->gameObject(), out);
}

}  // namespace

TEST(ShopPanels, ButtonsAreThumbSizedTextsReadableAndRowsTranslucentSlate) {
    Shop shop;
    shop.Build(MineOneOwned(1));
    for (engine::RectTransform* row : {&shop.excavator->row, &shop.mine1->row}) {
        EXPECT_EQ(row->rect().width, 1000);
        // As high as its lines: at least a button and the row's padding.
        EXPECT_GE(row->rect().height, 120 + 2 * 24);
        const engine::Color face = row->gameObject().GetComponent<engine::Image>()->color;
        EXPECT_GE(face.a, 0.85f);
        EXPECT_LE(face.a, 0.95f);
        std::vector<engine::GameObject*> all;
        Collect(row->gameObject(), all);
        int buttons = 0;
        for (engine::GameObject* o : all) {
            // A button is recognised by its EventTrigger, so labels and icons without one are not
            // measured.
            if (o->GetComponent<engine::EventTrigger>()) {
                ++buttons;
                // Hidden ones (a bought mine's buy buttons) are not laid out.
                if (o->activeInHierarchy()) {
                    EXPECT_GE(o->GetComponent<engine::RectTransform>()->rect().height, 120)
                        << o->name();
                }
            }
            if (const auto* text = o->GetComponent<engine::Text>()) {
                EXPECT_GE(text->fontSize, 28) << o->name();
                EXPECT_FALSE(text->raycastTarget) << o->name() << " would eat its button's tap";
            }
        }
        // Hidden buttons count here too, so a bought mine's row still passes.
        EXPECT_GE(buttons, 2) << row->gameObject().name();
    }
}

TEST(ShopPanels, TappingTheBuyButtonBuysTheNextLevel) {
    Shop shop;
    // The first mine is owned and the excavator is at level 0, so the tap buys level 1 for 100.
    shop.Build(MineOneOwned());
    engine::InstallPointerSystems(shop.world().app());
    auto finger = std::make_shared<engine::ScriptedPointer>();
    engine::Input::Of(shop.world().app()).SetPointerSource(finger);

    finger->Tap(shop.excavator->buyButton.position(), 0.05);
    // The tap is held for 0.05 seconds; these frames let the press and the release both be
    // processed.
    shop.world().Frames(8);
    EXPECT_EQ(shop.site.excavator->level, 1);
    EXPECT_EQ(shop.TextOf("ShopExcavatorLevel"), "1");
    EXPECT_EQ(shop.site.Money(), 100000 - 100);

    // Beside the buttons, on the row itself: nothing is bought.
    const engine::Vector2 row = shop.excavator->row.position();
    // The level is already 1, so a purchase made by this tap would show as 2.
    finger->Tap({row.x - 300, row.y}, 0.05);
    shop.world().Frames(8);
    EXPECT_EQ(shop.site.excavator->level, 1);
}

TEST(ShopPanels, TappingThePremiumButtonOfAMineBuysItWithThePremiumCurrency) {
    Shop shop;
    // No stored purchases here: the first mine must still be for sale.
    shop.Build();
    engine::InstallPointerSystems(shop.world().app());
    auto finger = std::make_shared<engine::ScriptedPointer>();
    engine::Input::Of(shop.world().app()).SetPointerSource(finger);

    finger->Tap(shop.mine1->donateButton.position(), 0.05);
    shop.world().Frames(8);
    EXPECT_TRUE(shop.site.mine1->IsPurchased());
    // The mine costs 10 of the 100 starting gems.
    EXPECT_EQ(shop.site.Gems(), 100 - 10);
    EXPECT_TRUE(shop.mine1->purchased.activeSelf());
}
