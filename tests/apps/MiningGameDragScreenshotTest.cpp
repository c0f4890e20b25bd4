#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;
using testing_support::Picture;

// The same start rendered twice, once with a finger dragged across the site: the camera
// scrolled, so the picture below the money counter is another one.
TEST(MiningGameScreenshot, AScriptedDragScrollsThePicture) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    Picture still, dragged;
    for (const bool drag : {false, true})
        ASSERT_TRUE(testing_support::Shoot(
            MT_PROGRAM_mining_game,
            fs::path(MT_SCREENSHOT_DIR) / (drag ? "site-dragged.png" : "site-still.png"),
            "--no-save --buy-all --frames 90 --width 1280 --height 720" +
                std::string(drag ? " --drag 300,450:1000,450" : ""),
            drag ? dragged : still));
    // The overlay's money counter stays; the world under it moved.
    int changed = 0;
    for (int x = 100; x < 1280; x += 120)
        for (int y = 100; y < 500; y += 100)
            changed += testing_support::ColorDistance(still.Around(x, y, 4),
                                                      dragged.Around(x, y, 4)) > 0.08f;
    EXPECT_GE(changed, 20) << "of 40 points";
    EXPECT_LT(
        testing_support::ColorDistance(still.Around(640, 660, 4), dragged.Around(640, 660, 4)),
        0.02f)
        << "the money counter's panel";
#endif
}

// The settings and the tutorial ignore the save switch, so a "no save" run that still opened
// the player's save would write them into it.
TEST(MiningGameScreenshot, ANoSaveRunLeavesTheDataFolderUntouched) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    // A folder of its own: several builds' suites may run at once on one machine.
    const testing_support::TempFolder folder;
    const fs::path root = folder.Path();
    const fs::path data = root / "data";
    const fs::path png = root / "shot.png";
    fs::create_directories(data);
    const std::string args =
        "--no-save --buy-all --frames 30 --width 320 --height 240 --data-dir \"" + data.string() +
        "\" --screenshot \"" + png.string() + "\"";
    ASSERT_EQ(testing_support::RunUnderXvfb(MT_PROGRAM_mining_game, args), 0) << args;
    EXPECT_TRUE(fs::exists(png));
    EXPECT_TRUE(fs::is_empty(data)) << "the run wrote into its data folder";
#endif
}
