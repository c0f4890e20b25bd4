/*
 * Drives the tutorial finger through real game worlds and checks when it goes away: on the first
 * addition of money that leaves the total above a set amount. Most tests build a Tutorial, which
 * seeds the store, builds the scene and empties the analytics log, in that order. They then change
 * the money and read the result in the finger's active flag, the stored key and the event log. The
 * count of listeners on the money's addition event shows whether the tutorial is still waiting.
 * Tests that need income, a second run or a sparser scene build on the same process and world
 * types.
 */
#include "game/world/SimpleFingerTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/economy/Currency.h"
#include "game/services/MyAnalytics.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/support/TestWorld.h"

using engine::BigInteger;
using engine::Scene;
using game::SimpleFingerTutorial;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// The whole log entry, compared as one string, so a change to the event's name or to the way the
// log writes it fails these tests.
constexpr const char* kEvent = "design SimpleFinger_TutorialCompleted";

// Money, the finger, the tutorial and the analytics service, on a store that may already hold
// the tutorial's state.
struct Tutorial {
    // Plain pointers to objects that belong to the scene, so they are good only while the world
    // lives. The money pointer stays null when the options leave the money out.
    game::Currency* money = nullptr;
    engine::GameObject* finger = nullptr;
    SimpleFingerTutorial* tutorial = nullptr;
    std::unique_ptr<TestWorld> world;

    // Callers name just the fields they change, and designated initialisers must follow
    // declaration order, so moving threshold below startMoney would stop the tests from compiling.
    struct Options {
        std::int32_t threshold = 100;
        std::string startMoney = "0";
        const char* stored = nullptr;  // the tutorial's key; null: absent
        bool withMoney = true;
        bool saveSwitch = true;
    };

    // Delegating builds the default Options inside a constructor body's context, where the nested
    // class's field defaults are ready. As a default argument, the same expression is refused by
    // common compilers.
    Tutorial() : Tutorial(Options{}) {}
    explicit Tutorial(const Options& o, TestWorld::Process process = {}) {
        // The key has to be in the store before the world is built, as the tutorial acts on it
        // while starting. The check is on the pointer, so an empty string is still written and
        // only null leaves the key absent.
        if (o.stored) process.store->SetString(SimpleFingerTutorial::kSaveKey, o.stored);
        // The builder fills in this object's pointers and reads the options by reference, so it
        // has to run while the constructor is still running.
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                game::GameSettings::ConfigureBuild(o.saveSwitch);
                if (o.withMoney) {
                    money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
                    money->currencyName = "Money";
                    money->startCurrencyCount = o.startMoney;
                }
                s.CreateGameObject("MyAnalytics").AddComponent<game::MyAnalytics>();
                finger = &s.CreateGameObject("Finger");
                tutorial = &s.CreateGameObject("Tutorial").AddComponent<SimpleFingerTutorial>();
                // The fields are set after AddComponent has returned, so the tutorial can
                // subscribe to the money only at a later point of the start. Without money this
                // assigns null.
                tutorial->moneyCurrency = money;
                tutorial->moneyNeedToDisableFinger = o.threshold;
                tutorial->fingerObject = finger;
            },
            std::move(process));
        // Drops whatever was logged during the start, so that Sent() holds only what the test
        // itself caused.
        world->analytics().log.clear();
    }

    std::string Stored() {
        // The fallback text tells a missing key from one that holds an empty string.
        return world->store().GetString(SimpleFingerTutorial::kSaveKey, "<absent>");
    }
    Entries Sent() { return world->analytics().log; }
};

}  // namespace

TEST(SimpleFingerTutorial, TheFingerStaysAtExactlyTheAmountAndGoesAtTheFirstAdditionAboveIt) {
    Tutorial t;
    EXPECT_TRUE(t.finger->activeSelf());
    EXPECT_EQ(t.money->onCurrencyAdded.Count(), 1u);

    t.money->Add(60);
    // 60 + 40 = 100 equals the threshold, and the test is strictly greater, so the next addition
    // of 1, giving 101, is the one that counts.
    t.money->Add(40);  // exactly 100: not above it
    EXPECT_TRUE(t.finger->activeSelf());
    EXPECT_EQ(t.Stored(), "<absent>");
    EXPECT_TRUE(t.Sent().empty());

    t.money->Add(1);
    EXPECT_FALSE(t.finger->activeSelf());
    EXPECT_EQ(t.Stored(), "TRUE");
    EXPECT_EQ(t.Sent(), (Entries{kEvent}));
    // Ending also unsubscribes, which is why no later addition can send the event again.
    EXPECT_EQ(t.money->onCurrencyAdded.Count(), 0u);

    // Ended once: later money and a finger shown again by something else change nothing.
    t.finger->SetActive(true);
    t.money->Add(1000);
    // Letting time run would expose a check made in each frame, which the addition alone would
    // not.
    t.world->Seconds(1);
    EXPECT_TRUE(t.finger->activeSelf());
    EXPECT_EQ(t.Sent(), (Entries{kEvent}));
}

TEST(SimpleFingerTutorial, OnlyATotalAboveTheAmountAfterAnAdditionEndsIt) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Each row gives a threshold, a starting total and one addition. With a threshold of -5 and a
    // start of -10, adding 5 gives -5, which is not above it, while adding 6 gives -4 and ends the
    // tutorial.
    const struct {
        std::int32_t threshold;
        const char* startMoney;
        std::int64_t added;
        bool ends;
    } cases[] = {
        {100, "0", 100, false},
        {100, "0", 101, true},
        {100, "100", 1, true},
        // Already above at the start: it ends with the next addition, even one of nothing.
        {100, "150", 0, true},
        {0, "0", 0, false},
        {0, "0", 1, true},
        {-5, "-10", 5, false},
        {-5, "-10", 6, true},
        // The comparison is on big integers: no 32-bit wrap at the top of the range.
        {kMax, "2147483647", 0, false},
        {kMax, "2147483647", 1, true},
        {kMax, "99999999999999999999999999", 0, true},
    };
    for (const auto& c : cases) {
        // A fresh world for each row, since a finished tutorial and its stored key would spoil the
        // next one.
        Tutorial t({.threshold = c.threshold, .startMoney = c.startMoney});
        EXPECT_TRUE(t.finger->activeSelf());  // never at the start, whatever the money
        t.money->Add(c.added);
        const std::string what =
            std::to_string(c.threshold) + " " + c.startMoney + " + " + std::to_string(c.added);
        EXPECT_EQ(t.finger->activeSelf(), !c.ends) << what;
        EXPECT_EQ(t.Stored(), c.ends ? "TRUE" : "<absent>") << what;
        EXPECT_EQ(t.Sent().size(), c.ends ? 1u : 0u) << what;
    }
}

TEST(SimpleFingerTutorial, SpendingNeverEndsItEvenWithTheMoneyAboveTheAmount) {
    Tutorial t({.threshold = 100, .startMoney = "500"});
    // 500 - 50 leaves 450, still well above 100, so the finger stays only because a purchase does
    // not count as an addition.
    EXPECT_TRUE(t.money->Buy(BigInteger(50)));
    EXPECT_TRUE(t.money->Buy(BigInteger(0)));
    EXPECT_FALSE(t.money->Buy(BigInteger(10'000)));  // refused
    EXPECT_TRUE(t.finger->activeSelf());
    EXPECT_EQ(t.Stored(), "<absent>");
    EXPECT_TRUE(t.Sent().empty());
}

TEST(SimpleFingerTutorial, OnlyAStoredFalseOrNothingKeepsItRunning) {
    const struct {
        const char* stored;
        bool running;
    } cases[] = {{nullptr, true},  {"FALSE", true}, {"TRUE", false},   {"False", false},
                 {"false", false}, {"", false},     {"FALSE ", false}, {"garbage", false}};
    for (const auto& c : cases) {
        // The stored text is matched exactly: another letter case or a trailing space is enough to
        // count as finished.
        Tutorial t({.stored = c.stored});
        // The quotes make an empty string and a trailing space visible in a failure message.
        const std::string what = c.stored ? std::string("'") + c.stored + "'" : "absent";
        EXPECT_EQ(t.finger->activeSelf(), c.running) << what;
        EXPECT_EQ(t.money->onCurrencyAdded.Count(), c.running ? 1u : 0u) << what;
        t.money->Add(1000);
        EXPECT_EQ(t.Sent().size(), c.running ? 1u : 0u) << what;
        // A finished tutorial leaves whatever it found in the store.
        const std::string expected = c.running ? "TRUE" : c.stored;
        // The null row is a running one, so it expects "TRUE" and no string is made from null. In
        // the finished rows even "garbage" must come back as it was.
        EXPECT_EQ(t.Stored(), expected) << what;
    }
}

TEST(SimpleFingerTutorial, TheCompletionOutlivesTheRunAndTheSaveSwitch) {
    TestWorld::Process shared;
    {
        // With the save switch off the money is not kept, but the tutorial's end is.
        Tutorial first({.saveSwitch = false}, shared);
        first.money->Add(500);
        EXPECT_EQ(first.Stored(), "TRUE");
        // Taken before the scope ends, because the first world is destroyed there and the second
        // run has to start from what it left.
        shared = first.world->shared();
    }
    Tutorial second({.saveSwitch = true}, shared);
    EXPECT_FALSE(second.finger->activeSelf());
    EXPECT_EQ(second.money->onCurrencyAdded.Count(), 0u);
    // 500 is above the threshold of 100 again, so a tutorial that had started afresh would send a
    // second event here.
    second.money->Add(500);
    EXPECT_TRUE(second.Sent().empty());
}

TEST(SimpleFingerTutorial, IncomeFromTheFuelTankEndsItLikeATap) {
    economy_test::Site site;
    site.moneyStart = "0";
    site.excavatorProfit = "50";  // level 1 earns 100 a second
    TestWorld::Process process;
    // Starts from a save with the mine bought and its excavator at level 1, so money comes in
    // without the test buying anything.
    process.store->SetString("Mine1_Purchased", "TRUE");
    process.store->SetInt("Excavator_LVL", 1);
    engine::GameObject* finger = nullptr;
    // The extra builder reads site.money, so Build must have created the money before calling it.
    site.Build(process, true, [&](Scene& s) {
        finger = &s.CreateGameObject("Finger");
        auto& tutorial = s.CreateGameObject("Tutorial").AddComponent<SimpleFingerTutorial>();
        tutorial.moneyCurrency = site.money;
        tutorial.moneyNeedToDisableFinger = 250;
        tutorial.fingerObject = finger;
    });
    EXPECT_TRUE(finger->activeSelf());
    // At 100 a second, four seconds bring in up to about 400, which leaves room above the 250 if
    // the first payment comes late.
    site.world->Seconds(4);
    EXPECT_GT(site.Money(), BigInteger(250));
    EXPECT_FALSE(finger->activeSelf());
    const auto& sent = site.world->analytics().log;
    // The log was not cleared after the start here, so the event is counted among whatever else
    // was sent.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kEvent), 1);
}

TEST(SimpleFingerTutorial, IsTheSharedInstanceAndReportsWithoutAnAnalyticsObjectInTheScene) {
    game::Currency* money = nullptr;
    SimpleFingerTutorial* tutorial = nullptr;
    TestWorld world([&](Scene& s) {
        money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
        tutorial = &s.CreateGameObject("Tutorial").AddComponent<SimpleFingerTutorial>();
        tutorial->moneyCurrency = money;
        tutorial->moneyNeedToDisableFinger = 10;
    });
    EXPECT_EQ(SimpleFingerTutorial::Instance(), tutorial);
    money->Add(11);  // no finger authored: nothing to hide, the rest still happens
    // 11 is above the threshold of 10, so the end is stored even though the finger pointer was
    // left unset.
    EXPECT_EQ(world.store().GetString(SimpleFingerTutorial::kSaveKey, ""), "TRUE");
    const auto& sent = world.analytics().log;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kEvent), 1);
}

TEST(SimpleFingerTutorial, WithoutMoneyTheFingerStaysAndOneWarningSaysWhy) {
    // With no money in the scene t.money is null, so nothing here may go through it.
    Tutorial t({.withMoney = false});
    EXPECT_TRUE(t.finger->activeSelf());
    EXPECT_TRUE(t.world->log().Contains(engine::LogLevel::Warning,
                                        "SimpleFingerTutorial: no money currency is set"));
}

TEST(SimpleFingerTutorial, ATutorialDestroyedBeforeItEndsLeavesTheMoneyListFree) {
    Tutorial t;
    t.world->app().Destroy(t.tutorial->gameObject());
    // Lets a frame pass, so that a destruction put off until the frame's end is done before the
    // listeners are counted.
    t.world->Frame();
    EXPECT_EQ(t.money->onCurrencyAdded.Count(), 0u);
    t.money->Add(1000);
    EXPECT_EQ(t.Stored(), "<absent>");
    EXPECT_TRUE(t.Sent().empty());
}
