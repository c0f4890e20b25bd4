#pragma once

#include <cstdint>

namespace engine {

// Local wall-clock time as 100-ns ticks since 0001-01-01 00:00 (proleptic Gregorian).
class Clock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    virtual ~Clock() = default;
    virtual std::int64_t NowTicks() = 0;
};

// The device's local time, time zone included.
class SystemClock final : public Clock {
public:
    std::int64_t NowTicks() override;
};

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::int64_t startTicks = 639'000'000'000'000'000) : now(startTicks) {}
    std::int64_t NowTicks() override { return now; }
    void SetTicks(std::int64_t ticks) { now = ticks; }
    void AdvanceSeconds(double seconds) {
        now += static_cast<std::int64_t>(seconds * kTicksPerSecond);
    }

private:
    std::int64_t now;
};

// Ticks at 1970-01-01 00:00, the Unix epoch.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace engine
