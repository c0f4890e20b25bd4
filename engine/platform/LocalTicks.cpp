/*
 * Renders a tick count as fixed-layout text by splitting it into a calendar day and a time of day;
 * no time zone is applied, as the ticks already are local time.
 */
#include "engine/platform/LocalTicks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engine/platform/Clock.h"

namespace engine {

std::string FormatLocalTicks(std::int64_t ticks) {
    using namespace std::chrono;
    // Whole days must fit the tick type too: below this, rounding down to the day would not.
    constexpr std::int64_t kLowest =
        std::numeric_limits<std::int64_t>::min() + duration_cast<TickDuration>(days(1)).count();
    const TickDuration sinceYear1{std::max(ticks, kLowest)};
    // Rounds down rather than towards zero, so the time of day is never negative even before year
    // 1: tick -1 becomes 0000-12-31T23:59:59.999.
    const auto wholeDays = floor<days>(sinceYear1);
    const year_month_day date{sys_days(year(1) / January / 1) + wholeDays};
    // Milliseconds are cut, not rounded, so 59.9996 s prints as 59.999 and never as 60.
    const hh_mm_ss time{floor<milliseconds>(sinceYear1 - wholeDays)};
    char text[64];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace engine
