#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace engine {

// A clock that moves only when told to. It saturates at the ends of the tick range instead of
// wrapping, so a huge or absurd advance gives a huge moment, never a negative one.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::int64_t startTicks = 639'000'000'000'000'000) : now(startTicks) {}
    std::int64_t NowTicks() override { return now; }
    void SetTicks(std::int64_t ticks) { now = ticks; }
    void AdvanceTicks(std::int64_t ticks) { now = AddTicks(now, ticks); }
    void AdvanceSeconds(double seconds) { AdvanceTicks(SecondsToTicks(seconds)); }

private:
    std::int64_t now;
};

}  // namespace engine
