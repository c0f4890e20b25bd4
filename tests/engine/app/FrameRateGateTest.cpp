#include <gtest/gtest.h>

#include "engine/app/FrameRateGate.h"

// Displays of several rates, one second of animation frames with a little jitter: the gate
// keeps the target rate, or every frame where the display is slower.
TEST(FrameRateGate, KeepsTheTargetRateOnDisplaysOfEveryRate) {
    struct Case {
        double displayHz;
        int targetFps;
        int minRun;
        int maxRun;
    };
    const Case cases[] = {
        {60, 60, 60, 60}, {120, 60, 59, 61}, {144, 60, 58, 62},  {60, 30, 30, 30},
        {30, 60, 30, 30}, {90, 60, 59, 61},  {120, 0, 120, 120}, {120, -1, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayHz << " Hz, target " << c.targetFps);
        engine::FrameRateGate gate;
        int run = 0;
        const int frames = static_cast<int>(c.displayHz);
        for (int i = 0; i < frames; ++i) {
            const double jitter = (i % 3 - 1) * 0.0008;  // +-0.8 ms
            if (gate.ShouldRun(i / c.displayHz + jitter, c.targetFps)) ++run;
        }
        EXPECT_GE(run, c.minRun);
        EXPECT_LE(run, c.maxRun);
    }
}

TEST(FrameRateGate, AfterAStallItRunsAtOnceAndCountsAfresh) {
    engine::FrameRateGate gate;
    EXPECT_TRUE(gate.ShouldRun(0, 60));
    EXPECT_FALSE(gate.ShouldRun(0.005, 60));
    EXPECT_TRUE(gate.ShouldRun(2.0, 60));  // the page was hidden for two seconds
    // Not a burst of catch-up frames: the next one waits its share again.
    EXPECT_FALSE(gate.ShouldRun(2.005, 60));
    EXPECT_TRUE(gate.ShouldRun(2.0167, 60));
}
