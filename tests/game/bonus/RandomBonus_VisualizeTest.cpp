/*
 * Checks the view of the random bonus: the button's flight across the screen, the growth of the
 * reward after a tap, and the events and payments that go with them. Launches mostly go through
 * f.bonus, which the view listens to, and taps go through PickUpBonus, which pays from the same
 * bonus. The view's pickUpEd flag links the two: a launch clears it and a pick-up sets it. The
 * flight advances by a fixed step per frame while the reward grows with game time, so the tests
 * choose their frame lengths on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bonus/RandomBonus_Visualize.h"
#include "tests/game/bonus/BonusFixture.h"

using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using testing_support::BonusFixture;
using testing_support::TestWorld;
using Type = BonusFixture::Type;

namespace {

constexpr float kW = BonusFixture::kWidth, kH = BonusFixture::kHeight;

// Where the button was after its launch and after each following frame, until it has kept
// still for a few frames.
std::vector<Vector2> Flight(BonusFixture& f, double frame = TestWorld::kFrame) {
    // The first point already includes a step, because a launch moves the button at once.
    std::vector<Vector2> path{f.ButtonAt()};
    // The cap on frames ends the loop even if the button never comes to rest.
    for (int still = 0, i = 0; still < 5 && i < 10000; ++i) {
        f.world->Frame(frame);
        const Vector2 at = f.ButtonAt();
        if (at == path.back()) {
            ++still;
        } else {
            // Movement restarts the count, so a single pause in mid-flight does not end the
            // recording.
            still = 0;
            path.push_back(at);
        }
    }
    return path;
}

}  // namespace

TEST(RandomBonus_Visualize, ALaunchShowsTheTextHidesTheRewardAndNamesItsCurrency) {
    struct Case {
        const char* currency;
        const char* moneyName;
        const char* donateName;
        int moneyEvents;
        int donateEvents;
    };
    for (const Case& c :
         {Case{"Money", "Money", "Donate", 1, 0}, Case{"Donate", "Money", "Donate", 0, 1},
          Case{"Gems", "Money", "Donate", 0, 0},
          Case{"money", "Money", "Donate", 0, 0},  // names match exactly
          Case{"Money", "Money", "Money", 1, 1}}) {
        BonusFixture f({});
        f.view->moneyCurrencyName = c.moneyName;
        f.view->donateCurrencyName = c.donateName;
        // Start from the state after a catch, full-size reward and flag set, so the checks below
        // prove that the launch resets both.
        f.reward->transform().SetLocalScale({1, 1, 1});
        f.view->pickUpEd = true;
        // Calling the view directly bypasses the bonus, so the label keeps the text passed in
        // here.
        f.view->LaunchBonus("25%", c.currency);
        EXPECT_EQ(f.label->text(), "25%");
        EXPECT_EQ(f.RewardScale(), (Vector3{0, 0, 0}));
        EXPECT_FALSE(f.view->pickUpEd);
        EXPECT_EQ(f.moneyEvents, c.moneyEvents) << c.currency;
        EXPECT_EQ(f.donateEvents, c.donateEvents) << c.currency;
    }
}

// The game's button says what a catch pays ("+1,230"), not the view's "10%".
TEST(RandomBonus_Visualize, APercentageOfMoneyShowsWhatItPaysAndPaysWhatWasHeldDividedFirst) {
    BonusFixture f({.entries = {{false, 10, Type::AddProcent}}, .money = "12345"});
    f.bonus->LaunchBonus();
    EXPECT_EQ(f.label->text(), "+1,230");
    EXPECT_EQ(f.moneyEvents, 1);
    EXPECT_EQ(f.donateEvents, 0);
    f.world->Frames(3);
    f.view->PickUpBonus();
    EXPECT_EQ(f.Money(), "13575");
}

TEST(RandomBonus_Visualize, AFixedPremiumBonusShowsItsNumberAndPaysItOnceHoweverOftenTapped) {
    // The launch fires the donate event, but the balance changes at the tap, when the 500 is paid.
    BonusFixture f({.entries = {{true, 500, Type::AddValue}}, .money = "1000"});
    f.bonus->LaunchBonus();
    EXPECT_EQ(f.label->text(), "+500");
    EXPECT_EQ(f.donateEvents, 1);
    EXPECT_EQ(f.moneyEvents, 0);
    f.world->Frames(2);
    f.view->PickUpBonus();
    f.world->Frames(2);
    // The flag set by the first tap makes this one pay nothing.
    f.view->PickUpBonus();
    EXPECT_EQ(f.Donate(), "500");
    EXPECT_EQ(f.Money(), "1000");
    EXPECT_TRUE(f.view->pickUpEd);

    // A new launch may be picked up again.
    f.bonus->LaunchBonus();
    // The launch cleared the flag, so one of these two taps pays: 500 + 500 = 1000.
    f.view->PickUpBonus();
    f.view->PickUpBonus();
    EXPECT_EQ(f.Donate(), "1000");
}

TEST(RandomBonus_Visualize, ATapBeforeAnyLaunchPaysTheFirstEntryOnce) {
    BonusFixture f({.entries = {{false, 300, Type::AddValue}, {true, 7, Type::AddValue}}});
    // The flag starts out clear and the first entry is already current, so a tap pays 300 without
    // a launch; the second tap finds the flag set.
    f.view->PickUpBonus();
    f.view->PickUpBonus();
    EXPECT_EQ(f.Money(), "300");
    EXPECT_EQ(f.Donate(), "0");
}

TEST(RandomBonus_Visualize, ACrossingTakesTheSameNumberOfFramesWhateverTheFrameRate) {
    // The step does not depend on the frame's length, so 1/120 s and 0.25 s frames must give the
    // same path.
    for (const double frame : {1.0 / 120, 1.0 / 64, 1.0 / 20, 0.25}) {
        BonusFixture f({.moveSpeed = 0.01f});
        f.bonus->LaunchBonus();
        const std::vector<Vector2> path = Flight(f, frame);
        // (1.3 - -0.3) / 0.01 steps, give or take one for the float sums.
        EXPECT_GE(path.size(), 159u) << frame;
        EXPECT_LE(path.size(), 161u) << frame;
        // The flight starts at -0.3 of the width, and the launch takes the first step of 0.01
        // itself.
        EXPECT_NEAR(path.front().x, -0.29f * kW, 0.5f);
        EXPECT_GE(path.back().x, 1.3f * kW - 0.5f) << "it rests past the right edge";
        // The button stops on the first step at or past 1.3, so it overshoots by one step at most.
        EXPECT_LT(path.back().x, 1.31f * kW + 0.5f);
        for (std::size_t i = 1; i < path.size(); ++i) {
            ASSERT_NEAR(path[i].x - path[i - 1].x, 0.01f * kW, 0.5f) << "step " << i;
            ASSERT_EQ(path[i].y, path.front().y) << "it flies level";
        }
    }
}

TEST(RandomBonus_Visualize, EachFlightKeepsToOneHeightDrawnInsideTheBand) {
    // Large steps keep the flights short: 0.2 at the launch, then 0.7, 1.2 and 1.7 of the width,
    // so the four frames below cover a whole crossing.
    BonusFixture f({.moveSpeed = 0.5f});
    float lowest = kH, highest = 0;
    for (int i = 0; i < 200; ++i) {
        f.bonus->LaunchBonus();
        const float y = f.ButtonAt().y;
        f.world->Frames(4);
        EXPECT_EQ(f.ButtonAt().y, y);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(lowest, 0.35f * kH - 0.5f);
    EXPECT_LE(highest, 0.7f * kH + 0.5f);
    // Being inside the band is not enough, since a constant height would pass too; over 200
    // launches the heights must also come near both edges.
    EXPECT_LT(lowest, 0.4f * kH) << "the draw covers the band";
    EXPECT_GT(highest, 0.65f * kH);
}

TEST(RandomBonus_Visualize, APickUpGrowsTheRewardToFullSizeAtItsSpeedWhileTheButtonFliesOn) {
    BonusFixture f({.moveSpeed = 0.01f, .scaleUpSpeed = 2});
    f.bonus->LaunchBonus();
    f.world->Frames(10);
    f.view->PickUpBonus();
    // The first step runs at once, with the last frame's 1/64 s.
    EXPECT_FLOAT_EQ(f.RewardScale().x, 2.0f / 64);
    std::vector<float> grown;
    for (int i = 0; i < 40; ++i) {
        const float before = f.ButtonAt().x;
        f.world->Frame();
        EXPECT_GT(f.ButtonAt().x, before) << "the pick-up does not stop the flight";
        grown.push_back(f.RewardScale().x);
    }
    // grown[0] is the second step, 2 * 2/64 = 0.0625, and grown[30] is the 32nd, 32 * 2/64 = 1.
    // From index 31 on the scale must hold at exactly 1.
    for (int i = 0; i < 31; ++i) EXPECT_FLOAT_EQ(grown[i], (i + 2) * 2.0f / 64) << i;
    for (int i = 31; i < 40; ++i) EXPECT_EQ(grown[i], 1.0f);
    EXPECT_EQ(f.RewardScale(), (Vector3{1, 1, 1}));
}

TEST(RandomBonus_Visualize, TheRewardGrowthStepsWithGameTimeAndSnapsToFullSize) {
    {
        BonusFixture f({.scaleUpSpeed = 0.1f});
        f.view->PickUpBonus();  // 0.1 / 64 at once, then 0.1 a second
        // Nine seconds add 0.9 to the first 0.1/64, about 0.9016 in all. The next second passes 1,
        // and the scale must then settle on exactly 1.
        f.world->Frames(9, 1.0);
        EXPECT_NEAR(f.RewardScale().x, 0.9f + 0.1f / 64, 1e-5f);
        f.world->Frames(2, 1.0);
        EXPECT_EQ(f.RewardScale(), (Vector3{1, 1, 1}));
    }
    BonusFixture big({.scaleUpSpeed = 100});
    big.view->PickUpBonus();
    // 100/64 is 1.5625: a step is not clamped when it is taken, and the following frame brings the
    // scale back to 1.
    EXPECT_GT(big.RewardScale().x, 1) << "one step of 100/64 overshoots";
    big.world->Frame();
    EXPECT_EQ(big.RewardScale(), (Vector3{1, 1, 1}));
}

TEST(RandomBonus_Visualize, ALaunchDuringAFlightStartsItAgainFromTheLeftAndOnlyOneFlies) {
    BonusFixture f({.moveSpeed = 0.01f});
    f.bonus->LaunchBonus();
    f.world->Frames(60);
    // After 60 frames the button is near -0.29 + 0.6 = 0.31 of the width, well into its flight.
    ASSERT_GT(f.ButtonAt().x, 0.2f * kW);
    f.bonus->LaunchBonus();
    const std::vector<Vector2> path = Flight(f);
    EXPECT_NEAR(path.front().x, -0.29f * kW, 0.5f);
    EXPECT_GE(path.size(), 159u);
    // If the old flight were still running beside the new one, the button would move by something
    // other than one step a frame.
    for (std::size_t i = 1; i < path.size(); ++i)
        ASSERT_NEAR(path[i].x - path[i - 1].x, 0.01f * kW, 0.5f) << "step " << i;
}

TEST(RandomBonus_Visualize, ALaunchDuringTheRewardGrowthHidesTheRewardForGood) {
    BonusFixture f({.scaleUpSpeed = 1});
    f.bonus->LaunchBonus();
    f.view->PickUpBonus();
    f.world->Frames(10);
    // 11 steps of 1/64 give about 0.17, so the growth is under way when the second launch comes.
    ASSERT_GT(f.RewardScale().x, 0.1f);
    f.bonus->LaunchBonus();
    // 100 frames at 1/64 would be enough to reach full size if the old growth were still running.
    f.world->Frames(100);
    EXPECT_EQ(f.RewardScale(), (Vector3{0, 0, 0}));
}

TEST(RandomBonus_Visualize, WithoutAForwardSpeedTheButtonStaysWhereItWasAndTheLogSaysWhy) {
    // NAN compares false with everything, so a test for speed <= 0 alone would let it through.
    for (const float speed : {0.0f, -0.1f, NAN}) {
        BonusFixture f({.moveSpeed = speed});
        const Vector2 before = f.ButtonAt();
        f.bonus->LaunchBonus();
        f.world->Frames(20);
        EXPECT_EQ(f.ButtonAt(), before);
        EXPECT_TRUE(f.world->log().Contains(LogLevel::Warning, "the bonus stays off the screen"));
        EXPECT_EQ(f.moneyEvents, 1) << "the launch itself still goes through";
    }
}

TEST(RandomBonus_Visualize, AViewWithoutABonusSourceSaysSoAndATapPaysNothing) {
    BonusFixture f({.money = "1000"}, {});
    // A second view, authored without its source.
    f.world->log().Clear();
    auto& lone =
        f.world->scene().CreateGameObject("Lone").AddComponent<game::RandomBonus_Visualize>();
    EXPECT_TRUE(f.world->log().Contains(LogLevel::Warning, "has no bonus source"));
    lone.PickUpBonus();
    EXPECT_EQ(f.Money(), "1000");
}

TEST(RandomBonus_Visualize, ADestroyedViewStopsFlyingAndHearsNoLaterLaunch) {
    BonusFixture f({.moveSpeed = 0.01f});
    f.bonus->LaunchBonus();
    f.world->Frames(10);
    // Taken before the destruction, so the later count shows that the view removed its own
    // listener and no other.
    const std::size_t listeners = f.bonus->onBonusLaunched.Count();
    f.world->app().Destroy(*f.view);
    f.world->Frame();
    const engine::Vector2 at = f.ButtonAt();
    f.world->Frames(10);
    EXPECT_EQ(f.ButtonAt(), at) << "its flight ended with it";
    EXPECT_EQ(f.bonus->onBonusLaunched.Count(), listeners - 1);
    // The bonus outlives the view and can still launch; neither the event count nor the button may
    // react.
    f.bonus->LaunchBonus();
    f.world->Frames(3);
    EXPECT_EQ(f.moneyEvents, 1) << "the view heard only the first launch";
    EXPECT_EQ(f.ButtonAt(), at);
}
