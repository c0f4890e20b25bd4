#include "engine/app/StallLimitedTime.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace {

TEST(StallLimitedTime, CountsRealTimeButAStallAsOneLongestFrame) {
    engine::ManualTimeSource real(100);
    engine::StallLimitedTime time(real, 0.25);
    // Binary-exact lengths, so the sums are exact.
    const struct {
        double advance;
        double counted;
    } cases[] = {
        {0.125, 0.125},    // an ordinary frame counts in full
        {0.25, 0.375},     // exactly the longest frame: in full
        {3600, 0.625},     // an hour's stall: one longest frame
        {-2, 0.625},       // a clock that steps back adds nothing...
        {0.0625, 0.6875},  // ...and the next reading counts from where it stepped back to
        {0, 0.6875},
    };
    for (const auto& c : cases) {
        real.AdvanceSeconds(c.advance);
        EXPECT_DOUBLE_EQ(time.NowSeconds(), c.counted) << "after " << c.advance;
    }
}

TEST(StallLimitedTime, SkipToNowLeavesTheTimeSinceTheLastReadingOut) {
    engine::ManualTimeSource real;
    engine::StallLimitedTime time(real, 0.25);
    real.AdvanceSeconds(0.125);
    ASSERT_DOUBLE_EQ(time.NowSeconds(), 0.125);
    real.AdvanceSeconds(0.1875);  // hidden: under the longest frame, still not counted
    time.SkipToNow();
    real.AdvanceSeconds(0.0625);
    EXPECT_DOUBLE_EQ(time.NowSeconds(), 0.1875);
}

TEST(StallLimitedTime, AFrameTickerOnItRunsAStalledFrameAsTheLongestFrame) {
    engine::Application app;
    engine::ManualTimeSource real;
    engine::StallLimitedTime time(real, 0.25);
    engine::FrameTicker ticker(app, time);
    real.AdvanceSeconds(30);
    ticker.Tick();
    EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), 0.25);
    real.AdvanceSeconds(0.015625);
    ticker.Tick();
    EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), 0.015625);
}

}  // namespace
