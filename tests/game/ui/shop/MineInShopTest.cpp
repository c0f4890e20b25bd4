/*
 * Covers the shop row of a mine, whose two looks are separate objects, notPurchased and purchased,
 * of which one is active at a time. The tests start from an empty store or from one where the
 * first mine is bought, then buy through the panel or buy the predecessor. Unlike an equipment's
 * row, Buy relays no button tap here, whether it succeeds or is refused.
 */
#include "game/ui/shop/MineInShop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/ui/shop/ShopFixture.h"

using namespace shop_test;
using Lengths = std::vector<std::int64_t>;

TEST(MineInShop, ItShowsTheMinesFixedPricesAndTheForSaleLookUntilBought) {
    Shop shop;
    shop.Build();
    EXPECT_EQ(shop.TextOf("ShopMine1Price"), Long(1000));
    EXPECT_EQ(shop.TextOf("ShopMine1DonatePrice"), Long(10));
    EXPECT_TRUE(shop.mine1->notPurchased.activeSelf());
    EXPECT_FALSE(shop.mine1->purchased.activeSelf());
}

TEST(MineInShop, BuyingSwitchesToTheBoughtLookWithOneBuzzAndNoButtonTap) {
    Shop shop;
    shop.Build();
    shop.vibrator().Clear();
    shop.mine1->panel.Buy(false);
    shop.world().Frames(4);
    EXPECT_EQ(shop.site.Money(), 100000 - 1000);
    EXPECT_FALSE(shop.mine1->notPurchased.activeSelf());
    EXPECT_TRUE(shop.mine1->purchased.activeSelf());
    EXPECT_EQ(shop.vibrator().Lengths(), (Lengths{6}));
    EXPECT_EQ(shop.buttonTaps, 0);
}

TEST(MineInShop, AMineBoughtInAnEarlierRunShowsAsBoughtFromTheFirstFrame) {
    Shop shop;
    shop.Build(MineOneOwned());
    // No purchase is made in this run: the look comes from the stored Mine1_Purchased entry alone.
    EXPECT_FALSE(shop.mine1->notPurchased.activeSelf());
    EXPECT_TRUE(shop.mine1->purchased.activeSelf());
}

TEST(MineInShop, APremiumPurchaseOfALockedOrOwnedMineIsRefusedWithThreeBuzzes) {
    const struct {
        const char* what;
        bool mine2;
    } cases[] = {{"predecessor not bought", true}, {"already bought", false}};
    // The first mine costs 10 of the 100 gems, so its refusal comes from being owned already and
    // not from a lack of gems.
    for (const auto& c : cases) {
        Shop shop;
        shop.Build(MineOneOwned());
        shop.vibrator().Clear();
        (c.mine2 ? shop.mine2 : shop.mine1)->panel.Buy(true);
        shop.world().Frames(4);
        EXPECT_EQ(shop.vibrator().Lengths(), (Lengths{6, 6, 6})) << c.what;
        EXPECT_EQ(shop.site.Gems(), 100) << c.what;
        EXPECT_EQ(shop.buttonTaps, 0) << c.what;
    }
}

TEST(MineInShop, AMineWhosePredecessorIsNotBoughtHidesUntilItIs) {
    Shop shop;
    // The excavator starts at level 1 because the dumper can only be bought after it, and it is
    // the dumper's purchase that reveals the second mine.
    shop.Build(MineOneOwned(1));
    engine::GameObject& row = shop.mine2->row.gameObject();
    EXPECT_FALSE(row.activeSelf());
    ASSERT_TRUE(shop.site.dumper->Upgrade(false));
    EXPECT_TRUE(row.activeSelf());
    EXPECT_TRUE(shop.mine2->notPurchased.activeSelf());
}
