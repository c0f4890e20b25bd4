#include "engine/app/StallLimitedTime.h"

namespace engine {

StallLimitedTime::StallLimitedTime(RealTimeSource& real, double longestFrameSeconds)
    : real(real), longestFrame(longestFrameSeconds), lastReal(real.NowSeconds()) {}

double StallLimitedTime::NowSeconds() {
    const double now = real.NowSeconds();
    const double passed = now - lastReal;
    lastReal = now;
    // A clock that stepped back adds nothing; the next reading counts from where it went.
    if (passed > 0) counted += passed < longestFrame ? passed : longestFrame;
    return counted;
}

void StallLimitedTime::SkipToNow() {
    lastReal = real.NowSeconds();
}

}  // namespace engine
