/*
 * Follows one equipment's shop row from both sides. Each test builds a whole Shop, then drives
 * either the equipment (Upgrade, UpdateSubscribersData) or the panel (Buy, ShowInWorld), and reads
 * the outcome from labels found by object name, active flags, recorded buzzes and balances.
 * Starting values such as money or profit go into shop.site before Build, because the scene is
 * made there. Tests that count buzzes clear the vibrator between Build and the action, so that
 * only the action's own buzzes are counted.
 */
#include "game/ui/shop/EquipmentInShop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/signal/Delegate.h"
#include "tests/game/ui/shop/ShopFixture.h"

using namespace shop_test;
using Lengths = std::vector<std::int64_t>;

namespace {

// Filled by position, here and in the tests, so a change in the order of the fields must be
// repeated in every brace list. The default comparison lets a test check the whole row as one
// value.
struct Labels {
    std::string level, profit, price, price2, donate;
    bool operator==(const Labels&) const = default;
};
Labels ExcavatorLabels(Shop& shop) {
    return {shop.TextOf("ShopExcavatorLevel"), shop.TextOf("ShopExcavatorProfit"),
            shop.TextOf("ShopExcavatorPrice"), shop.TextOf("ShopExcavatorPrice2"),
            shop.TextOf("ShopExcavatorDonatePrice")};
}
// A name that is not found counts as inactive, so a hidden row is only proven together with a
// later check that it is shown.
bool Active(Shop& shop, const std::string& name) {
    engine::GameObject* object = shop.Find(name);
    return object && object->activeSelf();
}

}  // namespace

TEST(EquipmentInShop, APanelWhosePredecessorIsNotBoughtHidesUntilThePredecessorIsBought) {
    Shop shop;
    shop.Build(MineOneOwned());
    EXPECT_TRUE(Active(shop, "ShopExcavator"));
    EXPECT_FALSE(Active(shop, "ShopDumper")) << "the excavator is not bought yet";

    // No frame runs between the purchase and the checks, so the dumper's row has to react within
    // the Upgrade call itself.
    ASSERT_TRUE(shop.site.excavator->Upgrade(false));
    EXPECT_TRUE(Active(shop, "ShopDumper"));
    EXPECT_EQ(shop.TextOf("ShopDumperPrice"), Long(400)) << "filled while it was hidden";
}

TEST(EquipmentInShop, APurchasedEquipmentFillsEveryLabelAndShowsItsMarkerFromTheFirstFrame) {
    Shop shop;
    shop.Build(MineOneOwned(2));
    const game::Equipment& e = *shop.site.excavator;
    // Profit and price are compared with what the equipment itself reports for level 2, so its
    // formulas can change without touching this test. Both price labels must carry the same
    // amount.
    EXPECT_EQ(ExcavatorLabels(shop),
              (Labels{"2", "(X2) " + Long(e.GetProfitByLevel(2)), Long(e.GetPriceByLevel(2)),
                      Long(e.GetPriceByLevel(2)), Long(3)}));
    EXPECT_TRUE(Active(shop, "ShopExcavatorShowButton"));
    // The fixture adds its listener while the scene is being made, so start-up announcements are
    // counted too. Their number is left open here; the exact step of one per refresh is checked
    // below.
    EXPECT_GE(shop.excavatorPurchases, 1);

    const int before = shop.excavatorPurchases;
    shop.site.excavator->UpdateSubscribersData();
    EXPECT_EQ(shop.excavatorPurchases, before + 1) << "every refresh announces it again";
}

TEST(EquipmentInShop, AnEquipmentNotYetBoughtKeepsItsMarkerHiddenAndAnnouncesNothing) {
    Shop shop;
    shop.Build(MineOneOwned());
    EXPECT_FALSE(Active(shop, "ShopExcavatorShowButton"));
    EXPECT_EQ(shop.excavatorPurchases, 0);
    EXPECT_EQ(shop.TextOf("ShopExcavatorLevel"), "0");

    ASSERT_TRUE(shop.site.excavator->Upgrade(false));
    EXPECT_TRUE(Active(shop, "ShopExcavatorShowButton"));
    EXPECT_GE(shop.excavatorPurchases, 1);
}

TEST(EquipmentInShop, TheProfitLabelCarriesTheDoubledProfitAfterTheX2PrefixInGreen) {
    // The doubled profit is start profit x level x 2: 5 at level 3 gives 30. The last start profit
    // has 21 digits, more than a 64-bit integer holds, so the label is right only if the value
    // stays a big integer all the way.
    const struct {
        const char* startProfit;
        std::int32_t level;
        const char* profit;  // already doubled by the equipment
    } cases[] = {
        {"75", 1, "150"},
        {"5", 3, "30"},
        {"0", 4, "0"},
        {"123456789123456789123", 1, "246913578246913578246"},
    };
    for (const auto& c : cases) {
        Shop shop;
        shop.site.excavatorProfit = c.startProfit;
        shop.Build(MineOneOwned(c.level));
        const engine::Text& label = *shop.Find("ShopExcavatorProfit")->GetComponent<engine::Text>();
        EXPECT_EQ(label.text(), "(X2) " + Long(BigInteger::ParseOrZero(c.profit))) << c.profit;
        EXPECT_EQ(label.color, (engine::Color{0.36f, 0.8f, 0.36f, 1})) << c.profit;
    }
}

TEST(EquipmentInShop, BuyingWithTooLittleMoneyBuzzesThreeTimesChangesNoLabelAndFlashesTheCounter) {
    Shop shop;
    shop.site.moneyStart = "99";  // the first level costs 100
    shop.Build(MineOneOwned());
    const Labels before = ExcavatorLabels(shop);
    shop.vibrator().Clear();

    shop.excavator->panel.Buy(false);
    // The tap is relayed even though the purchase is refused: it stands for the press of the
    // button, not for its success.
    EXPECT_EQ(shop.buttonTaps, 1);
    EXPECT_EQ(ExcavatorLabels(shop), before);
    shop.world().Frames(4);
    EXPECT_EQ(shop.vibrator().Lengths(), (Lengths{6, 6, 6}));
    EXPECT_EQ(shop.money->animator.CurrentClipName(), "Refused");
    EXPECT_FALSE(shop.gems->animator.IsPlaying()) << "only the currency that ran short";
    EXPECT_EQ(shop.site.Money(), 99);
}

TEST(EquipmentInShop, BuyingPaysInTheChosenCurrencyBuzzesOnceAndTheLabelsFollowTheEquipment) {
    // Each case gives both balances after the purchase. Money pays 100 of 100000 and leaves the
    // gems at 100; gems pay 3 of 100 and leave the money alone. Checking the untouched balance as
    // well would expose a purchase charged in both currencies.
    const struct {
        bool donate;
        std::int64_t money, gems;
    } cases[] = {{false, 100000 - 100, 100}, {true, 100000, 100 - 3}};
    for (const auto& c : cases) {
        Shop shop;
        shop.Build(MineOneOwned());
        shop.vibrator().Clear();
        shop.excavator->panel.Buy(c.donate);
        // As many frames as the refused purchase gets for its three buzzes, so a single buzz here
        // is not just the start of a longer pattern.
        shop.world().Frames(4);
        EXPECT_EQ(shop.vibrator().Lengths(), (Lengths{6})) << c.donate;
        EXPECT_EQ(shop.buttonTaps, 1);
        EXPECT_EQ(shop.site.Money(), c.money) << c.donate;
        EXPECT_EQ(shop.site.Gems(), c.gems) << c.donate;
        EXPECT_EQ(shop.TextOf("ShopExcavatorLevel"), "1");
        // The argument is the level already owned: once level 1 is bought, the label shows
        // GetPriceByLevel(1).
        EXPECT_EQ(shop.TextOf("ShopExcavatorPrice"), Long(shop.site.excavator->GetPriceByLevel(1)));
        EXPECT_EQ(shop.TextOf("ShopExcavatorPrice2"), shop.TextOf("ShopExcavatorPrice"));
        EXPECT_EQ(shop.TextOf("ShopMoneyAmount"), Long(c.money)) << "the counter follows";
    }
}

TEST(EquipmentInShop, ShowInWorldSendsTheEquipmentToTheCameraWithOneBuzzAndOneButtonTap) {
    Shop shop;
    shop.Build(MineOneOwned(1));
    int shown = 0;
    // Listens on the equipment and not on the panel, so the count proves that the panel passed the
    // request on.
    shop.site.excavator->onShowInWorld.Add(engine::Delegate<>::FromCallable([&] { ++shown; }));
    shop.vibrator().Clear();
    shop.excavator->panel.ShowInWorld();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shop.vibrator().Lengths(), (Lengths{6}));
    EXPECT_EQ(shop.buttonTaps, 1);
}

TEST(EquipmentInShop, TheIconFollowsTheEquipmentKindAndAShortIconListIsReportedNotRead) {
    Shop shop;
    shop.Build(MineOneOwned());
    game::EquipmentInShop& panel = shop.dumper->panel;
    const engine::Image& icon = *panel.equipmentIconImage;
    // Entry 10, the last of eleven, is read below, so a shorter list has to stop the test here.
    ASSERT_EQ(panel.equipmentIcons.size(), 11u);

    shop.site.dumper->eqType = game::EquipmentType::Dredge_Bucket;
    shop.site.dumper->UpdateSubscribersData();
    EXPECT_EQ(icon.spriteUv.u0, panel.equipmentIcons[10].uv.u0);
    EXPECT_EQ(icon.sprite, panel.equipmentIcons[10].texture);

    // With five entries left, index 10 lies past the end. The panel must then keep the old sprite
    // and log an error; clearing the log first ties the last line to this refresh.
    panel.equipmentIcons.resize(5);
    shop.world().log().Clear();
    shop.site.dumper->UpdateSubscribersData();
    // The dumper's own entry 10 is gone by now. The excavator's panel was filled from the same
    // icons, so its entry still holds the coordinates to compare with.
    EXPECT_EQ(icon.spriteUv.u0, shop.excavator->panel.equipmentIcons[10].uv.u0) << "unchanged";
    ASSERT_FALSE(shop.world().log().Lines().empty());
    EXPECT_EQ(shop.world().log().Lines().back().level, engine::LogLevel::Error);
}

TEST(EquipmentInShop, ADestroyedPanelIsNoLongerCalledByItsEquipment) {
    Shop shop;
    shop.Build(MineOneOwned());
    shop.world().app().Destroy(shop.excavator->row.gameObject());
    shop.world().Frame();
    // Both checks also need nobody else in the scene to subscribe to these two events; a new
    // subscriber would make them fail although the panel had let go.
    EXPECT_FALSE(shop.site.excavator->onLevelChanged.HasSubscribers());
    EXPECT_FALSE(shop.site.excavator->onPriceChanged.HasSubscribers());
    // A purchase announces to whoever is left; the panel is not among them.
    EXPECT_TRUE(shop.site.excavator->Upgrade(false));
    shop.site.excavator->UpdateSubscribersData();
    EXPECT_EQ(shop.site.excavator->level, 1);
}
