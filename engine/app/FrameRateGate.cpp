#include "engine/app/FrameRateGate.h"

namespace engine {

bool FrameRateGate::ShouldRun(double nowSeconds, int targetFps) {
    if (targetFps <= 0) {
        started = false;
        return true;
    }
    const double share = 1.0 / targetFps;
    // A fifth of a share of early arrival still runs: animation frames jitter by a
    // millisecond or two, and refusing those would halve the rate on a matching display.
    const double early = share * 0.2;
    if (!started || nowSeconds - next > share) {
        // First frame, or far behind (a stall, a hidden page): count afresh from now.
        started = true;
        next = nowSeconds + share;
        return true;
    }
    if (nowSeconds < next - early) return false;
    next += share;
    return true;
}

}  // namespace engine
