/*
 * Checks the bounds of random ranges, the replay of a seed, and the unit and starting point of the
 * system clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

TEST(Random, IntegerRangeExcludesTheUpperBoundAndEqualBoundsGiveThatNumber) {
    engine::Random random(7);
    std::set<int> seen;
    // The seed is fixed, so the 2000 draws repeat from run to run and finding all ten values is
    // not left to luck.
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(10, 20));
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 19);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(15, 15), 15);
    // This span is 4,294,967,295, more than an int can hold.
    EXPECT_GE(random.Range(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(Random, FloatRangeIncludesBothBoundsAndSeedsReplay) {
    engine::Random a(3), b(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = a.Range(-1.0f, 1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 1.0f);
        // Both generators draw once per pass; an extra draw from one would put them out of step.
        EXPECT_EQ(v, b.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(Clock, SystemClockGivesPresentDayTicksSinceYearOne) {
    engine::SystemClock clock;
    const std::int64_t ticks = clock.NowTicks();
    // 2020-01-01 and 2100-01-01 in ticks since 0001-01-01.
    EXPECT_GT(ticks, 637'134'336'000'000'000);
    EXPECT_LT(ticks, 662'380'416'000'000'000);
    // Counted from 1970, the number would have 17 digits.
    EXPECT_EQ(std::to_string(ticks).size(), 18u);
}
