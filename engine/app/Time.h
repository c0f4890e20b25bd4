#pragma once

#include <cstdint>

namespace engine {

// The clock of the frame loop. Scaled values stand still at time scale 0; unscaled ones never.
struct TimeState {
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    // Caps how much scaled time one frame feeds to fixed steps, so a long stall does not
    // turn into hundreds of fixed steps at once.
    double maximumDeltaTime = 1.0 / 3.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Reads the running application's TimeState, as game code expects to.
class Time {
public:
    // The last frame's scaled duration (the fixed step inside FixedUpdate).
    static double deltaTime();
    static double unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double timeScale();
    static void SetTimeScale(double value);
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double value);
    // Frames shown since the application started.
    static std::uint64_t frameCount();
};

}  // namespace engine
