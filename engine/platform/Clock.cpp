#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemClock::NowTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const std::int64_t utcTicks =
        duration_cast<microseconds>(sinceEpoch).count() * 10 + kUnixEpochTicks;
    std::time_t seconds = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return utcTicks + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
