#pragma once

#include <functional>

#include "engine/app/FrameTicker.h"

namespace engine {

class Application;

// The real time a paced loop runs on: a monotonic clock and a way to wait.
class FramePacer : public RealTimeSource {
public:
    virtual void SleepUntil(double seconds) = 0;
};

// std::chrono::steady_clock and a sleeping thread.
class SteadyPacer final : public FramePacer {
public:
    double NowSeconds() override;
    void SleepUntil(double seconds) override;
};

// The desktop's loop: ticks frames (FrameTicker) until the application quits or keepRunning
// says stop. With a target frame rate (Application::SetTargetFrameRate) it waits out what is
// left of each frame's share instead of running flat out.
void RunFrameLoop(Application& app, FramePacer& pacer,
                  const std::function<bool()>& keepRunning = {});

}  // namespace engine
