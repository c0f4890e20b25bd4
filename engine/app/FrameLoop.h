#pragma once

#include <functional>

namespace engine {

class Application;

// The real time a frame loop runs on: a monotonic clock in seconds and a way to wait.
class FramePacer {
public:
    virtual ~FramePacer() = default;
    virtual double NowSeconds() = 0;
    virtual void SleepUntil(double seconds) = 0;
};

// std::chrono::steady_clock and a sleeping thread.
class SteadyPacer final : public FramePacer {
public:
    double NowSeconds() override;
    void SleepUntil(double seconds) override;
};

// Runs frames until the application quits or keepRunning says stop. Each frame lasts the
// real time since the one before; with a target frame rate (Application::SetTargetFrameRate)
// the loop waits out what is left of each frame's share instead of running flat out.
void RunFrameLoop(Application& app, FramePacer& pacer,
                  const std::function<bool()>& keepRunning = {});

}  // namespace engine
