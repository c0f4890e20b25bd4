/*
 * Checks that the amount a player is shown for a random bonus agrees with what a catch pays. The
 * tests set up balances and bonus entries in a BonusFixture, launch through the bonus, catch
 * through the view, then read the label, the currency icons and the toast. Time moves when a test
 * steps the fixture's world, so growth and disappearance are checked at chosen moments.
 */
#include "game/bonus/RandomBonusWorth.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/game/bonus/BonusFixture.h"

using testing_support::BonusFixture;
using Type = BonusFixture::Type;

namespace {

// Counts the object's own enabled graphics, then recurses into its child transforms, so a box left
// over deep in the reward still counts.
int DrawnGraphics(const engine::GameObject& object) {
    int drawn = 0;
    for (const engine::Graphic* g : object.GetComponents<engine::Graphic>())
        if (g->isActiveAndEnabled()) ++drawn;
    for (const engine::Transform* child : object.transform().children())
        drawn += DrawnGraphics(child->gameObject());
    return drawn;
}

// Every graphic of the reward that would be drawn now.
int DrawnRewardGraphics(const BonusFixture& f) {
    return DrawnGraphics(f.reward->gameObject());
}

// A missing label gives a placeholder text, so the comparison fails with a readable message
// instead of dereferencing null.
std::string ToastText(const BonusFixture& f) {
    return f.toast->label.get() ? f.toast->label->text() : "(no toast label)";
}

}  // namespace

TEST(RandomBonusWorth, TheFlyingButtonShowsWhatACatchPaysBesideItsCurrencysIcon) {
    struct Case {
        BonusFixture::Entry entry;
        const char* worth;
        bool gem;
    };
    // Percentages divide before they multiply: 12345 / 100 = 123, times 10 is 1230, where
    // multiplying first would give 1234. Likewise 500 / 100 * 10 = 50 gems.
    for (const Case& c : {Case{{false, 10, Type::AddProcent}, "+1,230", false},
                          Case{{false, 250, Type::AddValue}, "+250", false},
                          Case{{true, 2, Type::AddValue}, "+2", true},
                          Case{{true, 10, Type::AddProcent}, "+50", true}}) {
        BonusFixture f({.entries = {c.entry}, .money = "12345", .donate = "500"});
        f.bonus->LaunchBonus();
        EXPECT_EQ(f.label->text(), c.worth);
        EXPECT_EQ(f.gemIcon->activeSelf(), c.gem) << c.worth;
        EXPECT_EQ(f.coinIcon->activeSelf(), !c.gem) << c.worth;
    }
}

TEST(RandomBonusWorth, AShareOfTheMoneyFollowsTheMoneyWhileItFliesAndStopsOnceCaught) {
    BonusFixture f({.entries = {{false, 10, Type::AddProcent}}, .money = "12345"});
    f.bonus->LaunchBonus();
    // 13345 is now held, so the share becomes 133 * 10 = 1330, and the catch brings the money to
    // 13345 + 1330 = 14675.
    f.money->Add(engine::BigInteger(1000));
    EXPECT_EQ(f.label->text(), "+1,330");
    f.view->PickUpBonus();
    EXPECT_EQ(f.Money(), "14675");
    EXPECT_EQ(ToastText(f), "Bonus: +1,330 coins") << "what was paid, not what it is worth now";
    EXPECT_EQ(f.label->text(), "+1,330");
    f.money->Add(engine::BigInteger(100000));
    EXPECT_EQ(f.label->text(), "+1,330") << "a caught bonus no longer follows the money";
}

TEST(RandomBonusWorth, ACaughtBonusSaysWhatItGaveForTwoSecondsAndLeavesNothingBehind) {
    BonusFixture f({.entries = {{true, 1, Type::AddValue}}, .scaleUpSpeed = 3});
    EXPECT_EQ(DrawnRewardGraphics(f), 0) << "no reward before a catch";
    f.bonus->LaunchBonus();
    f.world->Frames(4);
    EXPECT_EQ(DrawnRewardGraphics(f), 0) << "nor while it flies";
    f.view->PickUpBonus();
    // At a speed of 3 a second, half a second is more than enough to reach full scale.
    f.world->Seconds(0.5);
    ASSERT_TRUE(f.toast->IsShown());
    EXPECT_EQ(ToastText(f), "Bonus: +1 gem");
    EXPECT_TRUE(f.toast->gem->activeSelf());
    EXPECT_FALSE(f.toast->coin->activeSelf());
    EXPECT_EQ(f.RewardScale(), (engine::Vector3{1, 1, 1})) << "grown in";
    f.world->Seconds(1.2);
    EXPECT_TRUE(f.toast->IsShown()) << "still there after 1.7 s";
    // 2.2 s since the catch, past the two seconds the toast stays.
    f.world->Seconds(0.5);
    EXPECT_FALSE(f.toast->IsShown());
    EXPECT_EQ(DrawnRewardGraphics(f), 0) << "no empty box left";
    f.world->Seconds(30);
    EXPECT_EQ(DrawnRewardGraphics(f), 0);
}
