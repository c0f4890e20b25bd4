/*
 * Checks the tick arithmetic that the clocks rest on: seconds turned into ticks, ticks added, and
 * calendar dates turned into ticks, with results pinned to the 64-bit range where they would
 * overflow. FakeClock is then driven to both ends of that range, and SystemClock is compared with
 * the C library's time.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/platform/services/LocalNotificationService.h"
#include "engine/testing/FakeClock.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kPerSecond = engine::Clock::kTicksPerSecond;

}  // namespace

TEST(Clock, SecondsBecomeTicksAndPinToTheRangeInsteadOfOverflowing) {
    // At ten million ticks a second the range ends near 9.22e11 seconds, so 9.2e11 still converts
    // exactly while 1e12 pins. NaN has no side to pin to and gives 0.
    const struct {
        double seconds;
        std::int64_t ticks;
    } cases[] = {
        {0, 0},
        {1.5, 15'000'000},
        {-1.5, -15'000'000},
        {1.0 / 32, 312'500},
        {100 * 365.25 * 86'400, 31'557'600'000'000'000},
        {9.2e11, 9'200'000'000'000'000'000},  // just inside
        {1e12, kMax},
        {1e18, kMax},
        {1e300, kMax},
        {-1e18, kMin},
        {INFINITY, kMax},
        {-INFINITY, kMin},
        {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::SecondsToTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(Clock, AddingTicksPinsToTheRangeInsteadOfWrapping) {
    const struct {
        std::int64_t a, b, sum;
    } cases[] = {
        {1, 2, 3},          {kMax - 1, 1, kMax},  {kMax, 1, kMax},
        {kMax, kMax, kMax}, {kMin + 1, -1, kMin}, {kMin, -1, kMin},
        {kMin, kMax, -1},   {kMax, kMin, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::AddTicks(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(FakeClock, AHugeAdvanceFromAMomentNearTheEndStopsAtTheEnd) {
    // Starts one second before the end, so half a second still fits, while 1e18 seconds pins
    // twice: first as a tick count, then in the sum.
    engine::FakeClock clock{kMax - kPerSecond};
    clock.AdvanceSeconds(0.5);
    EXPECT_EQ(clock.NowTicks(), kMax - kPerSecond / 2);
    clock.AdvanceSeconds(1e18);
    EXPECT_EQ(clock.NowTicks(), kMax);
    clock.AdvanceSeconds(1e18);
    EXPECT_EQ(clock.NowTicks(), kMax);
    clock.AdvanceSeconds(-1e30);  // the advance pins at the lowest count, the sum is exact
    EXPECT_EQ(clock.NowTicks(), -1);
    clock.AdvanceSeconds(-1e30);
    EXPECT_EQ(clock.NowTicks(), kMin);
    clock.AdvanceSeconds(NAN);
    EXPECT_EQ(clock.NowTicks(), kMin);
}

TEST(Clock, CalendarDatesGiveTheirTickCounts) {
    using namespace std::chrono;
    // Ticks count from the first midnight of year 1, so that date is 0 and the next day is one
    // day's worth.
    EXPECT_EQ(engine::TicksAt(year(1) / January / 1), 0);
    EXPECT_EQ(engine::TicksAt(year(1) / January / 2), 86'400 * kPerSecond);
    EXPECT_EQ(engine::TicksAt(year(1970) / January / 1), engine::kUnixEpochTicks);
    // 2024 is a leap year, 1900 is not, 2000 is.
    EXPECT_EQ(engine::TicksAt(year(2024) / March / 1) - engine::TicksAt(year(2024) / February / 28),
              2 * 86'400 * kPerSecond);
    EXPECT_EQ(engine::TicksAt(year(1900) / March / 1) - engine::TicksAt(year(1900) / February / 28),
              86'400 * kPerSecond);
    EXPECT_EQ(engine::TicksAt(year(2000) / March / 1) - engine::TicksAt(year(2000) / February / 28),
              2 * 86'400 * kPerSecond);
    EXPECT_EQ(engine::TicksAt(year(10000) / January / 1) - 1, engine::kMaxDateTicks);
}

TEST(SystemClock, ReadsTodayInLocalTime) {
    const std::time_t before = std::time(nullptr);
    const std::int64_t ticks = engine::SystemClock().NowTicks();
    const std::time_t after = std::time(nullptr);
    // Local time is UTC moved by the zone's offset, which is never more than 14 hours.
    const std::int64_t utcLow = engine::kUnixEpochTicks + before * kPerSecond;
    // The extra second is needed because time() drops the fraction: a clock read at 10.9 s may see
    // after as 10.
    const std::int64_t utcHigh = engine::kUnixEpochTicks + (after + 1) * kPerSecond;
    EXPECT_GE(ticks, utcLow - 14 * 3600 * kPerSecond);
    EXPECT_LE(ticks, utcHigh + 14 * 3600 * kPerSecond);
}
