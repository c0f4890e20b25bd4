/*
 * Checks the density used to convert pixels to inches. A positive reported dpi is used as it is;
 * otherwise the density is chosen so that the diagonal comes to 6 inches.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/ScreenDensity.h"
#include "engine/render/Screen.h"

using engine::ScreenDensity;

TEST(ScreenDensity, AnUnknownDensityGivesTheFallbackDiagonalWhateverTheSize) {
    struct Case {
        int width, height;
        float dpi;
        float diagonalInches;
    };
    // 1080 x 1920 has a diagonal of about 2203 pixels, and 2203 / 440 is about 5.006 inches.
    const Case cases[] = {
        {1080, 1920, 440, 5.006f},                      // a phone that tells: its own diagonal
        {1080, 1920, 0, 6},                             // a phone that cannot tell
        {1280, 720, 0, 6},                              // a desktop window that cannot tell
        {3840, 2160, 0, 6},        {1280, 720, -3, 6},  // nonsense counts as unknown
    };
    engine::Application app;
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_NEAR(ScreenDensity::DiagonalInches(), c.diagonalInches, 1e-3f)
            << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_GT(ScreenDensity::Dpi(), 0);
    }
}

TEST(ScreenDensity, AScreenWithNoPixelsStillHasADensityToDivideBy) {
    // Without pixels the diagonal is 0, and a density derived from it would be 0 too, so a fixed
    // 160 takes over.
    EXPECT_EQ(ScreenDensity::Dpi(0, 0, 0), 160);
    EXPECT_EQ(ScreenDensity::Dpi(0, 0, 300), 300);
}
