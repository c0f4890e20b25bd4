/*
 * Exercises a one-time countdown whose remaining seconds are kept as decimal text in the save
 * store. Above zero the event is waiting; at zero or below it is active. Time is taken off by
 * counted seconds and by the offline report from TimeOutGame, and that counting is what saves,
 * while creation and RestartEvent leave the store alone. Tests seed the store through a Process,
 * build a world around one gift, and compare its state, its journal and the store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/time/OneTimeEvent.h"
#include "game/time/TimeOutGame.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::OneTimeEvent;
using game::TimeOutGame;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

// Built from the tag name set in AddGift plus a suffix, so the two must change together.
constexpr const char* kKey = "Gift_TimeLeft";
// A restart draws from 100 up to 199: the upper bound is excluded.
constexpr int kMinWait = 100;
constexpr int kMaxWait = 200;

// The given timeLeft is the authored value, which a readable stored value replaces once the fields
// are set. The listeners keep a reference to the journal, so callers declare it before the world.
OneTimeEvent& AddGift(Scene& s, Journal& journal, std::int64_t timeLeft) {
    auto& gift = s.CreateGameObject("Gift").AddComponent<OneTimeEvent>();
    gift.eventTagName = "Gift";
    gift.minTimeWait = kMinWait;
    gift.maxTimeWait = kMaxWait;
    gift.timeLeft = timeLeft;
    gift.onEventActivated.AddListener([&journal] { journal.Add("activated"); });
    gift.onEventDeactivated.AddListener([&journal] { journal.Add("deactivated"); });
    return gift;
}

}  // namespace

TEST(OneTimeEvent, CreationLoadsTheStoredWaitAnnouncesItsStateAndWritesNothing) {
    // The table reuses these pointers, so the later comparison with kActive compares addresses,
    // not text. A separate literal in the table might not compare equal.
    constexpr auto kWaiting = "deactivated";
    constexpr auto kActive = "activated";
    // Spaces and a plus sign are accepted, so " +7 " loads as 7, and a negative value is kept as
    // it is. Text that is no whole number, or one too large for 64 bits, falls back to the
    // authored value.
    const struct {
        const char* stored;  // nullptr: no key
        std::int64_t authored;
        std::int64_t expected;
        const char* announced;
    } cases[] = {{nullptr, 0, 0, kActive},     {nullptr, 600, 600, kWaiting},
                 {"42", 600, 42, kWaiting},    {" +7 ", 0, 7, kWaiting},
                 {"0", 600, 0, kActive},       {"-5", 600, -5, kActive},
                 {"soon", 600, 600, kWaiting}, {"", 0, 0, kActive},
                 {"4.5", 600, 600, kWaiting},  {"99999999999999999999", 600, 600, kWaiting}};
    for (const auto& c : cases) {
        TestWorld::Process process;
        if (c.stored) process.store->SetString(kKey, c.stored);
        // Counted after seeding, so a difference later can only come from the world.
        const int writes = process.store->WriteCount();
        Journal journal;
        OneTimeEvent* gift = nullptr;
        TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, c.authored); }, process,
                        /*runFirstFrame=*/false);
        const std::string label = c.stored ? c.stored : "(none)";
        EXPECT_EQ(gift->timeLeft, c.expected) << label;
        EXPECT_EQ(gift->isActiveEvent(), c.announced == kActive) << label;
        EXPECT_EQ(journal.entries, (Entries{c.announced})) << label;
        EXPECT_EQ(world.store().WriteCount(), writes) << label;
    }
}

TEST(OneTimeEvent, AWaitingEventCountsDownEachSecondThenFiresActivatedEverySecondWithoutSaving) {
    Journal journal;
    OneTimeEvent* gift = nullptr;
    TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, 3); });
    world.Seconds(1);
    EXPECT_EQ(world.store().GetString(kKey), "2");
    EXPECT_EQ(journal.entries, (Entries{"deactivated"}));

    // Three seconds in all bring 3 down to 0, and the same second that reaches zero announces the
    // activation.
    world.Seconds(2);
    EXPECT_EQ(world.store().GetString(kKey), "0");
    EXPECT_EQ(journal.entries, (Entries{"deactivated", "activated"}));

    const int writes = world.store().WriteCount();
    world.Seconds(3);
    // One activation on reaching zero plus one for each of the three further seconds.
    EXPECT_EQ(journal.Count("activated"), 4u);
    EXPECT_EQ(world.store().WriteCount(), writes);
    EXPECT_EQ(gift->timeLeft, 0);
}

TEST(OneTimeEvent, CountingDownSavesOnlyWhileWaitingAndAnActiveEventStaysActive) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // While waiting, the time is subtracted and saved without stopping at zero: 10 - 25 gives -15.
    // Once active, the time is ignored and nothing is written, yet activation is announced again.
    // In the last row the sum would pass the 64-bit maximum, so it stays at that maximum.
    const struct {
        std::int64_t timeLeft;
        std::int64_t time;
        std::int64_t expected;
        const char* saved;  // nullptr: nothing written
        bool activated;
    } cases[] = {{10, 3, 7, "7", false},
                 {10, 10, 0, "0", true},
                 {10, 25, -15, "-15", true},
                 {10, -100, 110, "110", false},  // the clock was set back: a longer wait
                 {0, 5, 0, nullptr, true},
                 {0, -100, 0, nullptr, true},
                 {-3, 1, -3, nullptr, true},
                 {kMax - 5, -10, kMax, "9223372036854775807", false}};
    for (const auto& c : cases) {
        Journal journal;
        OneTimeEvent* gift = nullptr;
        TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, c.timeLeft); }, {},
                        /*runFirstFrame=*/false);
        // Drops the announcement made at creation, leaving just what TimeCalculate causes.
        journal.Clear();
        gift->TimeCalculate(c.time);
        const std::string label = std::to_string(c.timeLeft) + " - " + std::to_string(c.time);
        EXPECT_EQ(gift->timeLeft, c.expected) << label;
        // The store starts without the key and creation writes nothing, so its presence proves
        // that this call saved.
        EXPECT_EQ(world.store().HasKey(kKey), c.saved != nullptr) << label;
        if (c.saved) {
            EXPECT_EQ(world.store().GetString(kKey), c.saved) << label;
        }
        EXPECT_EQ(journal.entries, c.activated ? Entries{"activated"} : Entries{}) << label;
    }
}

TEST(OneTimeEvent, RestartingDrawsANewWaitThatTheNextCountedSecondSaves) {
    TestWorld::Process process;
    process.store->SetString(kKey, "0");
    Journal journal;
    OneTimeEvent* gift = nullptr;
    TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, 0); }, process);
    journal.Clear();

    gift->RestartEvent();
    const std::int64_t drawn = gift->timeLeft;
    EXPECT_GE(drawn, kMinWait);
    EXPECT_LT(drawn, kMaxWait);
    EXPECT_FALSE(gift->isActiveEvent());
    EXPECT_EQ(journal.entries, (Entries{"deactivated"}));
    // The new wait lives in memory until a second is counted. A draw of 150 would first reach the
    // store as "149".
    EXPECT_EQ(world.store().GetString(kKey), "0");

    world.Seconds(1);
    EXPECT_EQ(world.store().GetString(kKey), std::to_string(drawn - 1));
}

TEST(OneTimeEvent, ARestartFollowedByAQuitWithinTheSameSecondIsStillActiveAtTheNextStart) {
    TestWorld::Process process;
    process.store->SetString(kKey, "0");
    {
        Journal journal;
        OneTimeEvent* gift = nullptr;
        TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, 0); }, process);
        // The world ends before a second is counted, so the store still holds "0" and the next
        // world loads an active event.
        gift->RestartEvent();
    }
    Journal journal;
    OneTimeEvent* gift = nullptr;
    TestWorld world([&](Scene& s) { gift = &AddGift(s, journal, 0); }, process);
    EXPECT_TRUE(gift->isActiveEvent());
    EXPECT_EQ(journal.entries, (Entries{"activated"}));
}

TEST(OneTimeEvent, TheWaitGoesOnCountingWhileTheGameIsClosed) {
    const struct {
        double secondsAway;
        bool activeAfter;
    } cases[] = {{100, false}, {3600, true}};
    for (const auto& c : cases) {
        TestWorld::Process process;
        {
            Journal journal;
            TestWorld world(
                [&](Scene& s) {
                    s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
                    AddGift(s, journal, 600);
                },
                process);
            // Enough frames for TimeOutGame to make its report before the further seconds are
            // counted.
            world.Frames(70);
            world.Seconds(3);
        }
        process.clock->AdvanceSeconds(c.secondsAway);
        // Read before the second world starts, because that world's counting overwrites the key.
        const std::int64_t saved = std::stoll(process.store->GetString(kKey));

        Journal journal;
        std::vector<std::int64_t> reports;
        OneTimeEvent* gift = nullptr;
        TestWorld world(
            [&](Scene& s) {
                s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
                gift = &AddGift(s, journal, 600);
                TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
                    [&](std::int64_t seconds) { reports.push_back(seconds); }));
            },
            process);
        world.Frames(70);
        // 70 frames hold one counted second and one report. If 595 were saved and 103 reported,
        // 595 - 1 - 103 would leave 491.
        ASSERT_EQ(reports.size(), 1u);
        // One counted second came before the report.
        EXPECT_EQ(gift->timeLeft, saved - 1 - reports[0]) << c.secondsAway;
        EXPECT_EQ(gift->isActiveEvent(), c.activeAfter) << c.secondsAway;
        EXPECT_EQ(journal.entries,
                  c.activeAfter ? (Entries{"deactivated", "activated"}) : (Entries{"deactivated"}))
            << c.secondsAway;
        EXPECT_EQ(world.store().GetString(kKey), std::to_string(gift->timeLeft));
    }
}
