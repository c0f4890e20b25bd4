#pragma once

#include <cstdint>

namespace engine {

// The device's vibrator: one-shot vibrations of a given length. A device without a vibrator,
// or one that is not ready, does nothing and reports nothing.
class VibratorService {
public:
    // Asks the device for its own default strength (Android's DEFAULT_AMPLITUDE).
    static constexpr int kDefaultAmplitude = -1;

    virtual ~VibratorService() = default;
    // One vibration of `milliseconds` at `amplitude` (1..255, or kDefaultAmplitude). With
    // `cancel` a vibration under way stops first; without it the device decides how the two
    // meet (a phone lets the newer one take over).
    virtual void Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) = 0;
};

}  // namespace engine
