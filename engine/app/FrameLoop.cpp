#include "engine/app/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/app/Application.h"

namespace engine {

double SteadyPacer::NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyPacer::SleepUntil(double seconds) {
    using namespace std::chrono;
    std::this_thread::sleep_until(
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(seconds))));
}

void RunFrameLoop(Application& app, FramePacer& pacer, const std::function<bool()>& keepRunning) {
    FrameTicker ticker(app, pacer);
    // The deadline moves by whole frame shares, so a late frame is made up by the next ones
    // rather than shifting every later frame.
    double deadline = ticker.LastTickSeconds();
    while (!app.IsQuitting() && (!keepRunning || keepRunning())) {
        const int fps = app.TargetFrameRate();
        if (fps > 0) {
            const double share = 1.0 / fps;
            deadline += share;
            const double now = pacer.NowSeconds();
            if (deadline > now) {
                pacer.SleepUntil(deadline);
            } else if (now - deadline > share) {
                deadline = now;  // too far behind: start counting again from now
            }
        }
        ticker.Tick();
        if (fps <= 0) deadline = ticker.LastTickSeconds();
    }
}

}  // namespace engine
