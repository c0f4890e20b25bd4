/*
 * Checks how many buffer pixels a CSS pixel gets for a given page size and device ratio, and when
 * multisampling is on. Both functions are called with their default limits and then with infinite
 * ones, which must lift the caps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/app/RenderScale.h"

using engine::RenderAntialias;
using engine::RenderScale;

// The screens the page meets, with the pixels each one's drawing buffer gets.
TEST(RenderScale, CapsTheDeviceRatioAtTwoAndTheBufferAtTwoAndAHalfMillionPixels) {
    struct Case {
        const char* screen;
        double width, height, ratio;
        double scale;
    };
    // The scale at which the tablet's buffer has exactly 2.5 million pixels: 1024 * 1366 is
    // 1,398,784, and the root of 2.5e6 over that is about 1.337, below the ratio cap of 2.
    const double tabletCap = std::sqrt(2.5e6 / (1024.0 * 1366.0));
    // The last rows cover missing input: an area of 0 must not upset the pixel cap, so the ratio
    // cap of 2 decides, and a NaN ratio counts as 1.
    for (const Case c : {
             Case{"phone at ratio 3", 390, 844, 3, 2},
             Case{"phone at ratio 2.75", 412, 915, 2.75, 2},
             Case{"phone sideways at ratio 2", 800, 450, 2, 2},
             Case{"phone at ratio 1.5", 360, 640, 1.5, 1.5},
             Case{"tablet at ratio 2, past the pixel cap", 1024, 1366, 2, tabletCap},
             Case{"desktop at ratio 1", 1920, 1080, 1, 1},
             Case{"4K desktop window at ratio 1: never below a pixel per CSS pixel", 3840, 2160, 1,
                  1},
             Case{"zoomed out below ratio 1", 1000, 800, 0.8, 0.8},
             Case{"no size yet", 0, 0, 3, 2},
             Case{"no ratio reported", 390, 844, std::numeric_limits<double>::quiet_NaN(), 1},
         }) {
        SCOPED_TRACE(c.screen);
        const double scale = RenderScale(c.width, c.height, c.ratio);
        EXPECT_NEAR(scale, c.scale, 1e-9);
        // Scales up to 1 are left out because the 4K row keeps scale 1 with about 8.3 million
        // pixels. The small slack allows for rounding where the tablet lands right on the cap.
        if (c.scale > 1) {
            EXPECT_LE(c.width * c.height * scale * scale, 2.5e6 * (1 + 1e-9));
        }
    }
}

TEST(RenderScale, MultisamplesOnlyBelowRatioTwoAndFollowsOtherLimits) {
    EXPECT_TRUE(RenderAntialias(1));
    EXPECT_TRUE(RenderAntialias(1.75));
    EXPECT_FALSE(RenderAntialias(2));
    EXPECT_FALSE(RenderAntialias(3));
    // Today's settings, as a measure compares against: the full ratio, always multisampled.
    const engine::RenderScaleLimits uncapped{std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::infinity()};
    EXPECT_DOUBLE_EQ(RenderScale(390, 844, 3, uncapped), 3);
    EXPECT_TRUE(RenderAntialias(3, uncapped));
}
