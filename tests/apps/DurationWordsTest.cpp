/*
 * Checks the wording of durations against a table covering singular and plural, unit boundaries,
 * negative spans and the lowest 64-bit value.
 */
#include "apps/DurationWords.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DurationWords, SpansReadInDaysHoursAndMinutes) {
    // The last row can't be negated within 64 bits. Its remainder after whole days is 55,808
    // seconds: 15 hours, 30 minutes and 8 seconds, the 8 being dropped.
    const struct {
        std::int64_t seconds;
        const char* words;
    } cases[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {59, "59 seconds"},
        {60, "1 minute"},
        {90, "1 minute 30 seconds"},
        {3'599, "59 minutes 59 seconds"},
        {3'600, "1 hour"},
        {3'661, "1 hour 1 minute"},  // past an hour, seconds no longer count
        {28'800, "8 hours"},
        {86'400, "1 day"},
        {90'061, "1 day 1 hour 1 minute"},
        {2 * 86'400 + 7'200 + 300, "2 days 2 hours 5 minutes"},
        {3'155'760'000, "36525 days"},
        {-598, "minus 9 minutes 58 seconds"},
        {std::numeric_limits<std::int64_t>::min(),
         "minus 106751991167300 days 15 hours 30 minutes"},
    };
    for (const auto& c : cases) EXPECT_EQ(apps::DurationInWords(c.seconds), c.words) << c.seconds;
}
