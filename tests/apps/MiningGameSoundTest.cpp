#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

// The window plays through OpenAL: silent only where no sound device opens, and then it says
// so once. OpenAL Soft's driver list picks which: its null driver opens a device that plays
// into nothing, a driver that does not exist opens none.
TEST(MiningGameScreenshot, TheWindowOpensTheSoundDeviceAndSaysOnceWhenThereIsNone) {
#ifndef MT_PROGRAM_mining_game
    GTEST_SKIP() << "mining_game was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed: no screen to render on";
    const struct {
        const char* drivers;
        int silentLines;
    } cases[] = {{"null", 0}, {"a-driver-that-is-not-there", 1}};
    // A folder of its own: several builds' suites may run at once on one machine.
    const testing_support::TempFolder folder;
    const fs::path root = folder.Path();
    const char* before = getenv("ALSOFT_DRIVERS");
    const std::string kept = before ? before : "";
    for (const auto& c : cases) {
        const fs::path err = root / "err.txt";
        setenv("ALSOFT_DRIVERS", c.drivers, 1);
        const std::string args = "--no-save --frames 5 --width 320 --height 240 --screenshot \"" +
                                 (root / "shot.png").string() + "\" 2>\"" + err.string() + "\"";
        ASSERT_EQ(testing_support::RunUnderXvfb(MT_PROGRAM_mining_game, args), 0) << c.drivers;
        std::ifstream in(err);
        const std::string said((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(Count(said, "the game runs silent"), c.silentLines) << c.drivers << "\n" << said;
    }
    if (before)
        setenv("ALSOFT_DRIVERS", kept.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");
#endif
}
