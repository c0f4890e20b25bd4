/*
 * Runs the TimeOutGame component in a simulated world and checks the seconds it reports through
 * its static event and the tick count it keeps in the store under one key. The scene builder adds
 * the component and, when given a list, subscribes it, so each report lands in a vector the test
 * reads. Tests that restart the game pass one Process to two worlds in turn: its clock and store
 * outlive a world, so the second run finds the moment the first one stored. Reports come from the
 * delayed first check and from focus returning, while a separate write each second keeps the
 * stored moment fresh.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/bignum/BigInteger.h"
#include "game/time/TimeOutGame.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using game::TimeOutGame;
using testing_support::TestWorld;
using Reports = std::vector<std::int64_t>;

namespace {

// The tests plant and read the stored moment under this key, so it has to match the one the
// component uses.
constexpr const char* kKey = "GameLastFocusTime";
// A tick is 100 ns, so a difference of 19,000,000 ticks is 1.9 s.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The clock's first report comes one second after its first frame; frames of 1/64 s get
// past the ten-frame rule long before that.
constexpr int kPastFirstReport = 70;

// The callable keeps a reference to the list, not a copy, so the list must stay alive as long as a
// report can still reach it.
void Subscribe(Reports& reports) {
    TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
        [&reports](std::int64_t seconds) { reports.push_back(seconds); }));
}

// Subscribing while the scene is being built puts the listener in place before the first report,
// which a listener added later would miss. A null list leaves the event without subscribers.
TestWorld::Builder ClockScene(Reports* reports) {
    return [reports](Scene& s) {
        s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
        if (reports) Subscribe(*reports);
    };
}

std::string Ticks(std::int64_t ticks) {
    return std::to_string(ticks);
}

}  // namespace

TEST(TimeOutGame, TheFirstRunReportsZeroAboutOneSecondAfterStartAndThenStoresTheMoment) {
    TestWorld::Process process;
    Reports reports;
    std::int64_t ticksAtReport = 0;
    TestWorld world(
        [&](Scene& s) {
            // The second subscriber notes the clock at the instant of the report. The stored text
            // must equal that tick exactly, so the moment reported and the moment stored are one
            // and the same.
            ClockScene (&reports)(s);
            TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
                [&](std::int64_t) { ticksAtReport = process.clock->NowTicks(); }));
        },
        process);
    // 60 frames of 1/64 s are about 0.94 s, just short of the first report.
    world.Frames(60);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(world.store().HasKey(kKey));

    world.Frames(kPastFirstReport - 60);
    EXPECT_EQ(reports, (Reports{0}));
    EXPECT_EQ(world.store().GetString(kKey), Ticks(ticksAtReport));
}

TEST(TimeOutGame, ARestartReportsTheTimeTheGameWasClosedGiveOrTakeTheSecondsOfStarting) {
    const struct {
        const char* what;
        double secondsAway;  // negative: the clock was set back while the game was closed
    } cases[] = {{"closed for an hour", 3600}, {"clock set back an hour", -3600}};
    for (const auto& c : cases) {
        // The process is declared outside the inner block, so the first world is destroyed at the
        // closing brace while its clock and store carry over to the second.
        TestWorld::Process process;
        {
            Reports first;
            TestWorld world(ClockScene(&first), process);
            world.Frames(kPastFirstReport);
            // Running on for a while lets the per-second write replace the moment stored by the
            // first report, so the restart measures from the last write before closing.
            world.Seconds(5.5);
        }
        process.clock->AdvanceSeconds(c.secondsAway);
        Reports reports;
        TestWorld world(ClockScene(&reports), process);
        world.Frames(kPastFirstReport);
        ASSERT_EQ(reports.size(), 1u) << c.what;
        // Up to a second since the last write before closing, one more before the report.
        EXPECT_GE(reports[0], static_cast<std::int64_t>(c.secondsAway)) << c.what;
        // A clock set back gives a negative report rather than zero: for -3600 the accepted range
        // is -3600 to -3598.
        EXPECT_LE(reports[0], static_cast<std::int64_t>(c.secondsAway) + 2) << c.what;
    }
}

TEST(TimeOutGame, NinetySecondsInTheBackgroundGiveOneReportOfAboutNinetyWhenFocusReturns) {
    Reports reports;
    TestWorld world(ClockScene(&reports));
    world.Frames(kPastFirstReport);
    world.Seconds(3);
    // Drops the zero reported at the start, so the size check below counts only what focus causes.
    reports.clear();

    world.app().SetFocus(false);
    EXPECT_TRUE(reports.empty());
    world.Away(90);
    world.app().SetFocus(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_GE(reports[0], 90);
    // The stored moment can be up to one second old when focus is lost, so 90 s away may count as
    // 91.
    EXPECT_LE(reports[0], 91);
    // The check also stores the present moment, so the next difference starts from here and the
    // same absence is not reported twice.
    EXPECT_EQ(world.store().GetString(kKey), Ticks(world.clock().NowTicks()));
}

// Truncation and rounding down differ only below zero: -19,000,000 ticks are -1.9 s and give -1,
// where rounding down would give -2.
TEST(TimeOutGame, TheDifferenceIsCountedInWholeSecondsTruncatedTowardZero) {
    const struct {
        std::int64_t ticksSinceStored;
        std::int64_t expected;
    } cases[] = {{19'000'000, 1},
                 {-19'000'000, -1},
                 {9'999'999, 0},
                 {-9'999'999, 0},
                 {10'000'000, 1},
                 {-10'000'000, -1},
                 {0, 0},
                 {3600 * kTicksPerSecond, 3600},
                 {-3600 * kTicksPerSecond - 1, -3600}};
    Reports reports;
    TestWorld world(ClockScene(&reports));
    world.Frames(kPastFirstReport);
    for (const auto& c : cases) {
        // No frame runs between planting the moment and the check, so the clock stands still and
        // the difference is exact to the tick.
        world.store().SetString(kKey, Ticks(world.clock().NowTicks() - c.ticksSinceStored));
        world.app().SetFocus(true);
        EXPECT_EQ(reports.back(), c.expected) << c.ticksSinceStored << " ticks";
    }
}

// Subtracting the smallest 64-bit value from a positive clock leaves the 64-bit range, although
// the result in seconds fits again after the division by 10,000,000.
TEST(TimeOutGame, AWildlyWrongStoredMomentGivesTheExactSecondsInsteadOfOverflowing) {
    using Limits = std::numeric_limits<std::int64_t>;
    Reports reports;
    TestWorld world(ClockScene(&reports));
    world.Frames(kPastFirstReport);
    for (const std::int64_t stored : {Limits::min(), Limits::max(), Limits::min() + 1}) {
        world.store().SetString(kKey, Ticks(stored));
        world.app().SetFocus(true);
        // The expected value is worked out in big integers, so the test itself cannot overflow on
        // the same subtraction.
        const auto exact =
            (engine::BigInteger(world.clock().NowTicks()) - engine::BigInteger(stored)) /
            engine::BigInteger(kTicksPerSecond);
        EXPECT_EQ(reports.back(), exact.ToInt64()) << stored;
    }
}

TEST(TimeOutGame, AStoredMomentThatIsNotADecimalIntegerCountsAsAbsentAndIsOverwritten) {
    // The last entry has only digits but twenty of them, while the largest signed 64-bit value has
    // nineteen, so it fails by range and not by form.
    const char* damaged[] = {"abc", "", "12 34", "1.5", "0x1F", "--5", "99999999999999999999"};
    for (const char* stored : damaged) {
        TestWorld::Process process;
        process.store->SetString(kKey, stored);
        Reports reports;
        std::int64_t ticksAtReport = 0;
        TestWorld world(
            [&](Scene& s) {
                ClockScene (&reports)(s);
                TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
                    [&](std::int64_t) { ticksAtReport = process.clock->NowTicks(); }));
            },
            process);
        world.Frames(kPastFirstReport);
        EXPECT_EQ(reports, (Reports{0})) << '"' << stored << '"';
        EXPECT_EQ(world.store().GetString(kKey), Ticks(ticksAtReport)) << stored;
    }
}

TEST(TimeOutGame, FocusWithinTheFirstTenFramesReportsAndWritesNothing) {
    TestWorld::Process process;
    const std::string anHourAgo = Ticks(process.clock->NowTicks() - 3600 * kTicksPerSecond);
    process.store->SetString(kKey, anHourAgo);
    Reports reports;
    TestWorld world(ClockScene(&reports), process);  // one frame shown
    // Comparing the number of writes also catches a write that puts the same text back, which
    // comparing the value alone would miss.
    const int writes = world.store().WriteCount();

    world.app().SetFocus(true);
    world.Frames(9);  // ten frames shown
    world.app().SetFocus(true);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(world.store().WriteCount(), writes);
    EXPECT_EQ(world.store().GetString(kKey), anHourAgo);

    // The eleventh frame is the first on which focus counts.
    world.Frame();
    world.app().SetFocus(true);
    ASSERT_EQ(reports.size(), 1u);
    // Eleven frames add only about 0.17 s to the planted hour, and truncation drops that.
    EXPECT_EQ(reports[0], 3600);
}

TEST(TimeOutGame, WithoutSubscribersTheCheckWritesNothingButThePerSecondWriteStillRuns) {
    TestWorld world(ClockScene(nullptr));
    world.Frames(kPastFirstReport);
    // The first check is already past at about 1.09 s, so a missing key shows that it stored
    // nothing without a listener.
    EXPECT_FALSE(world.store().HasKey(kKey));

    world.Seconds(1);
    EXPECT_TRUE(world.store().HasKey(kKey));
}

TEST(TimeOutGame, ALateSubscriberHearsOnlyTheReportsAfterItJoined) {
    Reports early;
    TestWorld world(ClockScene(&early));
    world.Frames(kPastFirstReport);
    world.Seconds(2);
    Reports late;
    Subscribe(late);

    world.Away(30);
    world.app().SetFocus(true);
    // The early list holds the zero from the start and the report after the absence; the late one
    // must hold just the second.
    ASSERT_EQ(early.size(), 2u);
    EXPECT_EQ(early[0], 0);
    EXPECT_EQ(late, (Reports{early[1]}));
}

TEST(TimeOutGame, AtTimeScaleZeroThePerSecondWritePausesAndTheNextReportCoversThePause) {
    Reports reports;
    TestWorld world(ClockScene(&reports));
    world.Frames(kPastFirstReport);
    world.Seconds(2);

    // Scale zero stops the wait between writes but not the clock that supplies the moments, so the
    // stored value ages by the ten seconds of the pause.
    engine::Time::SetTimeScale(0);
    const std::string beforePause = world.store().GetString(kKey);
    world.Seconds(10);
    EXPECT_EQ(world.store().GetString(kKey), beforePause);
    world.app().SetFocus(true);
    EXPECT_GE(reports.back(), 10);
    EXPECT_LE(reports.back(), 11);

    // The scale is static state, so it is put back here; the 1.25 s that follow are enough for one
    // more write.
    engine::Time::SetTimeScale(1);
    const std::string afterReport = world.store().GetString(kKey);
    world.Seconds(1.25);
    EXPECT_NE(world.store().GetString(kKey), afterReport);
}

TEST(TimeOutGame, ASubscriberThatThrowsDoesNotCostThePerSecondWrite) {
    TestWorld world([](Scene& s) {
        s.CreateGameObject("TimeOutGame").AddComponent<TimeOutGame>();
        TimeOutGame::onTimeOutGame().Add(engine::Delegate<std::int64_t>::FromCallable(
            [](std::int64_t) { throw std::runtime_error("subscriber failed"); }));
    });
    world.Frames(kPastFirstReport);
    // The exception ends up in the log as an error instead of leaving the frame, and the write a
    // second later must still happen.
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "subscriber failed"));

    world.Seconds(1);
    EXPECT_TRUE(world.store().HasKey(kKey));
}
