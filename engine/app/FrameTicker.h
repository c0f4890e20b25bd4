#pragma once

namespace engine {

class Application;

// A monotonic clock in seconds, for measuring how long a frame really lasted.
class RealTimeSource {
public:
    virtual ~RealTimeSource() = default;
    virtual double NowSeconds() = 0;
};

// Real time that moves only when told to: tests, and runs faster than real time.
class ManualTimeSource final : public RealTimeSource {
public:
    explicit ManualTimeSource(double startSeconds = 0) : now(startSeconds) {}
    double NowSeconds() override { return now; }
    void AdvanceSeconds(double seconds) { now += seconds; }

private:
    double now;
};

// Runs the application's frames for whichever host owns the loop: the desktop's paced loop
// (RunFrameLoop), the browser's animation-frame callback, the headless runner. A tick never
// waits or sleeps.
class FrameTicker {
public:
    // Real time starts counting now: the first tick's frame lasts from here.
    FrameTicker(Application& app, RealTimeSource& realTime);

    // Runs one frame that lasted the real time since the last tick.
    void Tick();
    // When the last frame began, in the source's seconds.
    double LastTickSeconds() const { return last; }

private:
    Application& app;
    RealTimeSource& realTime;
    double last;
};

}  // namespace engine
