#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/services/VibratorService.h"

namespace engine {

// A vibrator for tests: keeps every vibration asked for, stamped with the clock it was given
// (none: ticks stay 0), so a test can tell when each one came.
class RecordingVibrator final : public VibratorService {
public:
    struct Vibration {
        std::int64_t milliseconds = 0;
        int amplitude = 0;
        bool cancel = false;
        std::int64_t ticks = 0;
        bool operator==(const Vibration&) const = default;
    };

    explicit RecordingVibrator(std::shared_ptr<Clock> clock = nullptr) : clock(std::move(clock)) {}

    std::vector<Vibration> vibrations;
    // Vibrate throws std::runtime_error and records nothing, as a vibrator not ready might.
    bool failCalls = false;

    void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) override;
    // The lengths alone, in order: what most tests compare.
    std::vector<std::int64_t> Lengths() const;
    void Clear() { vibrations.clear(); }

private:
    std::shared_ptr<Clock> clock;
};

}  // namespace engine
