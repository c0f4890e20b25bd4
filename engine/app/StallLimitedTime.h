#pragma once

#include "engine/app/FrameTicker.h"

namespace engine {

// Another source's real time as a host's frames should see it: a gap longer than the longest
// frame (a stalled tab, a debugger pause) counts as just that longest frame, so the routines'
// waits do not all fall due in one frame, and SkipToNow leaves the time since the last reading
// out altogether (a page that was hidden). The time away is the wall clock's business, not
// the frames'. Read by one FrameTicker: every reading moves it on.
class StallLimitedTime final : public RealTimeSource {
public:
    StallLimitedTime(RealTimeSource& real, double longestFrameSeconds);

    double NowSeconds() override;
    void SkipToNow();

private:
    RealTimeSource& real;
    double longestFrame;
    double lastReal;
    double counted = 0;
};

}  // namespace engine
