/*
 * Checks the counter that shows a currency and flashes when a purchase is refused. Amounts are
 * changed on the currency itself, a frame or more is run, and the label is compared with the
 * expected amount in the long format. Disabling the counter must stop both the redrawing and the
 * reaction to refusals, and enabling it must restore both.
 */
#include "game/ui/shop/DrawCurrency.h"

#include <gtest/gtest.h>

#include "tests/game/ui/shop/ShopFixture.h"

using namespace shop_test;

TEST(DrawCurrency, TheLabelFollowsTheAmountFromTheNextFrame) {
    Shop shop;
    shop.site.moneyStart = "123456789012";
    shop.Build();
    EXPECT_EQ(shop.money->amount.text(), Long(BigInteger::ParseOrZero("123456789012")));
    shop.site.money->Add(8);
    shop.world().Frame();
    EXPECT_EQ(shop.money->amount.text(), Long(BigInteger::ParseOrZero("123456789020")));
    EXPECT_EQ(shop.gems->amount.text(), Long(100));
}

TEST(DrawCurrency, ARefusedPurchaseFlashesTheAmountRedAndLeavesItAsItWas) {
    Shop shop;
    shop.Build();
    // The colour before the refusal is kept, so the end of the clip can be compared with it.
    const engine::Color rest = shop.gems->amount.color;
    EXPECT_FALSE(shop.site.gems->Buy(1000));
    shop.world().Frames(10);  // about 0.15 s into the clip
    EXPECT_EQ(shop.gems->animator.CurrentClipName(), "Refused");
    EXPECT_GT(shop.gems->amount.color.r, shop.gems->amount.color.g + 0.4f) << "red";
    // Long enough for the clip to finish, after which colour and scale must be back at rest.
    shop.world().Seconds(1);
    EXPECT_FALSE(shop.gems->animator.IsPlaying());
    EXPECT_EQ(shop.gems->amount.color, rest);
    EXPECT_EQ(shop.gems->amount.transform().localScale(), (engine::Vector3{1, 1, 1}));
}

TEST(DrawCurrency, ADisabledCounterNeitherRedrawsNorAnimatesAndCatchesUpWhenEnabled) {
    Shop shop;
    shop.Build();
    const std::string shown = shop.money->amount.text();
    shop.money->counter.SetEnabled(false);
    shop.site.money->Add(5);
    EXPECT_FALSE(shop.site.money->Buy(BigInteger::ParseOrZero("999999999")));
    shop.world().Frames(4);
    EXPECT_EQ(shop.money->amount.text(), shown);
    EXPECT_FALSE(shop.money->animator.IsPlaying());

    shop.money->counter.SetEnabled(true);
    shop.world().Frame();
    // The 5 added while the counter was disabled appear on the first frame after enabling.
    EXPECT_EQ(shop.money->amount.text(), Long(100005));
    EXPECT_FALSE(shop.site.money->Buy(BigInteger::ParseOrZero("999999999")));
    shop.world().Frame();
    EXPECT_TRUE(shop.money->animator.IsPlaying()) << "subscribed again";
}
