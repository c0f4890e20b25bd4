/*
 * Checks the screen measures a pointer reports: the diagonal in inches, with a fallback of 6 when
 * the density is 0, and the height-to-width ratio. The helper sets size and density before it
 * creates the pointer, and the ratio test changes the size later to show that it is read at call
 * time.
 */
#include "game/camera/ScreenPointer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {
// A screen of this size and reported density, with a pointer created on it.
struct Screen {
    Screen(int width, int height, float dpi)
        : world([&](engine::Scene& s) {
              // The engine:: qualifier is needed, since plain Screen here names this helper
              // struct.
              engine::Screen::SetSize(width, height);
              engine::Screen::SetDpi(dpi);
              pointer = &s.CreateGameObject("Pointer").AddComponent<game::ScreenPointer>();
          }) {}
    game::ScreenPointer* pointer = nullptr;
    // Must stay below pointer: building the world assigns it, and a later nullptr initializer
    // would undo that.
    TestWorld world;
};
}  // namespace

TEST(ScreenPointer, TheDiagonalIsThePixelDiagonalOverTheDensityAndSixInchesWhenUnknown) {
    struct Case {
        int width, height;
        float dpi;
        float inches;
    };
    // For 1280 x 720 at 96 the diagonal is about 1468.6 px, so 15.3 inches.
    const Case cases[] = {
        {1080, 1920, 440, std::sqrt(1080.0f * 1080 + 1920.0f * 1920) / 440},
        {1280, 720, 96, std::sqrt(1280.0f * 1280 + 720.0f * 720) / 96},
        // A platform that cannot tell reports 0: the phone the game is tuned on.
        {1280, 720, 0, 6},
        {390, 844, 0, 6},
    };
    for (const Case& c : cases) {
        const Screen screen(c.width, c.height, c.dpi);
        const float inches = screen.pointer->GetDiagonalInches();
        EXPECT_NEAR(inches, c.inches, 1e-4f) << c.width << " " << c.dpi;
    }
}

TEST(ScreenPointer, TheScreenRatioIsHeightOverWidthWithoutWholeNumberDivision) {
    const Screen screen(1280, 720, 0);
    // 720 / 1280 is 0.5625, where integer division would give 0.
    EXPECT_FLOAT_EQ(screen.pointer->GetScreenRation(), 0.5625f);
    engine::Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(screen.pointer->GetScreenRation(), 1920.0f / 1080.0f);
}
