#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using testing_support::Picture;

namespace {

// The largest channel difference of one pixel, 0 to 255.
int PixelDistance(const Picture& a, const Picture& b, int x, int yFromTop) {
    const std::size_t at = (static_cast<std::size_t>(yFromTop) * a.width + x) * 4;
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a.pixels[at + c] - b.pixels[at + c]));
    return most;
}

}  // namespace

// The same frame with and without 4x multisampling. The world's samples are resolved into the
// window's pixels and the interface is drawn after, one sample a pixel: the picture is the
// same one, its edges smoothed, and the interface's pixels are exactly those of the frame
// without samples.
TEST(MiningGameScreenshot, MultisamplingSmoothsTheWorldsEdgesAndLeavesTheInterfaceAsDrawn) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    Picture plain, smoothed;
    for (const int samples : {0, 4})
        ASSERT_TRUE(testing_support::Shoot(
            MT_PROGRAM_mining_game,
            fs::path(MT_SCREENSHOT_DIR) / ("site-samples-" + std::to_string(samples) + ".png"),
            "--no-save --buy-all --frames 10 --width 1280 --height 720 --samples " +
                std::to_string(samples),
            samples ? smoothed : plain));
    ASSERT_EQ(plain.width, smoothed.width);
    ASSERT_EQ(plain.height, smoothed.height);

    // Edges differ, and only edges: a frame that lost its world in the resolve, or one drawn
    // with the wrong colours, differs nearly everywhere; one never multisampled nowhere.
    int edges = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) edges += PixelDistance(plain, smoothed, x, y) > 8;
    const int pixels = plain.width * plain.height;
    EXPECT_GT(edges, pixels / 500) << "of " << pixels << " pixels differ: no multisampling?";
    EXPECT_LT(edges, pixels / 20) << "of " << pixels << " pixels differ: another picture";

    // The bar's buttons ("Shop", "Refuel!", "Tax", near the bottom) are opaque: nothing of the
    // world shows through them, and drawn after the resolve they are the very same pixels,
    // their words included.
    int most = 0;
    for (const int left : {320, 545, 770})
        for (int y = 615; y < 700; ++y)
            for (int x = left; x < left + 190; ++x)
                most = std::max(most, PixelDistance(plain, smoothed, x, y));
    EXPECT_LE(most, 1) << "the bar's buttons are not drawn as without samples";
#endif
}
