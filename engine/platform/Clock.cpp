#include "engine/platform/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

std::int64_t SecondsToTicks(double seconds) {
    constexpr double kLimit = 0x1p63;  // 2^63: INT64_MAX + 1, exactly representable
    const double ticks = seconds * static_cast<double>(Clock::kTicksPerSecond);
    if (std::isnan(ticks)) return 0;
    if (ticks >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (ticks <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ticks);
}

std::int64_t AddTicks(std::int64_t ticks, std::int64_t moreTicks) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(ticks, moreTicks, &sum)) return sum;
    return moreTicks > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
}

std::int64_t SystemClock::NowTicks() {
    using namespace std::chrono;
    // One reading serves both the moment and its zone offset, so a change of offset (summer
    // time) between two readings cannot shift the result by an hour.
    const auto now = system_clock::now();
    const std::int64_t utcTicks =
        duration_cast<TickDuration>(now.time_since_epoch()).count() + kUnixEpochTicks;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return utcTicks + static_cast<std::int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}

}  // namespace engine
