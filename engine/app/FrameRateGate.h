#pragma once

namespace engine {

// For hosts whose frames come from the display (a browser's animation frames): says which of
// them to run so a target frame rate below the display's is kept, on average, without ever
// waiting. Deadlines move by whole frame shares, so a display rate that is not a multiple of
// the target still averages out to it; a frame that comes a little early (the display's
// jitter) still counts.
class FrameRateGate {
public:
    // `targetFps` <= 0 runs every frame.
    bool ShouldRun(double nowSeconds, int targetFps);

private:
    double next = 0;
    bool started = false;
};

}  // namespace engine
