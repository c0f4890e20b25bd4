#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <ratio>

namespace engine {

// Local wall-clock time as 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian).
class Clock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    virtual ~Clock() = default;
    virtual std::int64_t NowTicks() = 0;
};

// One tick as a std::chrono duration, for calendar arithmetic on tick counts.
using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, Clock::kTicksPerSecond>>;
static_assert(TickDuration::period::den == Clock::kTicksPerSecond);

// The tick count at the start of a calendar day. Every date from year 1 to year 29,000 fits.
constexpr std::int64_t TicksAt(std::chrono::year_month_day date) {
    using namespace std::chrono;
    const auto days = sys_days(date) - sys_days(year(1) / January / 1);
    return duration_cast<TickDuration>(days).count();
}

// Ticks at 1970-01-01 00:00, the Unix epoch.
inline constexpr std::int64_t kUnixEpochTicks =
    TicksAt(std::chrono::year(1970) / std::chrono::January / 1);
static_assert(kUnixEpochTicks == 621'355'968'000'000'000);

// Tick arithmetic that never overflows: a result past either end of the 64-bit range is
// pinned to that end, and a time that is not a number is no time at all (0).
std::int64_t SecondsToTicks(double seconds);
std::int64_t AddTicks(std::int64_t ticks, std::int64_t moreTicks);

// The device's local time, time zone included.
class SystemClock final : public Clock {
public:
    std::int64_t NowTicks() override;
};

}  // namespace engine
