#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using testing_support::Picture;

// A new game on an upright phone, nothing bought, rendered at its 60th and its 300th frame:
// the site moves between them (a flag, a bird, the ghosts' pulse), the overlay stays.
TEST(MiningGameScreenshot, AFreshSiteIsNotTheSamePictureFourSecondsLater) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    Picture early, late;
    for (const int frames : {60, 300})
        ASSERT_TRUE(testing_support::Shoot(
            MT_PROGRAM_mining_game,
            fs::path(MT_SCREENSHOT_DIR) / ("fresh-site-" + std::to_string(frames) + ".png"),
            "--no-save --width 360 --height 700 --frames " + std::to_string(frames),
            frames == 60 ? early : late));
    ASSERT_EQ(early.width, late.width);
    ASSERT_EQ(early.height, late.height);
    int changed = 0, points = 0;
    for (int x = 6; x < early.width - 6; x += 12)
        for (int y = 120; y < early.height - 140; y += 12, ++points)
            changed +=
                testing_support::ColorDistance(early.Around(x, y, 2), late.Around(x, y, 2)) > 0.04f;
    EXPECT_GE(changed, 15) << "of " << points << " points of the site";
    // The money counter at the top is the same picture.
    EXPECT_LT(testing_support::ColorDistance(early.Around(early.width / 2.0f, early.height - 30.0f),
                                             late.Around(late.width / 2.0f, late.height - 30.0f)),
              0.02f);
#endif
}
