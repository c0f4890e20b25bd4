// The GL backend on a real (virtual) screen: the sample program's frame, pixel by pixel where
// its content is known. It checks what the recording backend cannot: the shaders, the texture
// offset on the GPU, the light, the overlay's pixel origin, its blending and coverage.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/Screenshot.h"

using testing_support::ColorDistance;
using testing_support::Picture;
using testing_support::Rgb;

TEST(RenderSampleScreenshot, WorldLightTextureOffsetAndOverlayLandWhereExpected) {
#ifndef MT_PROGRAM_render_sample
    GTEST_SKIP() << "render_sample was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path png = std::filesystem::path(MT_SCREENSHOT_DIR) / "sample.png";
    std::filesystem::create_directories(png.parent_path());
    std::filesystem::remove(png);
    ASSERT_EQ(testing_support::RunUnderXvfb(MT_PROGRAM_render_sample,
                                            "--screenshot \"" + png.string() + "\""),
              0);
    Picture picture;
    ASSERT_TRUE(picture.Load(png.string()));
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 240);

    struct Case {
        const char* what;
        float x, y;  // engine pixels, from the bottom left
        Rgb expected;
    };
    const Case cases[] = {
        {"the solid overlay quad at the bottom left", 20, 15, {0, 1, 0}},
        {"the backdrop's left half, its texture moved by half", 60, 180, {0, 1, 0}},
        {"the backdrop's right half", 240, 120, {1, 0, 0}},
        {"half-white over the red half", 250, 190, {1, 0.5f, 0.5f}},
        {"full coverage: the quad's colour", 110, 190, {0, 0, 1}},
        {"no coverage: what lies behind", 130, 190, {0, 1, 0}},
        {"the lit strip: 0.8 x (ambient 0.1 + sun 0.5)", 160, 30, {0.48f, 0.48f, 0.48f}},
    };
    for (const Case& c : cases) {
        const Rgb seen = picture.Around(c.x, c.y, 2);
        std::cout << c.what << " at (" << c.x << ", " << c.y << "): rgb(" << seen.r << ", "
                  << seen.g << ", " << seen.b << ")\n";
        EXPECT_LT(ColorDistance(seen, c.expected), 0.04f) << c.what;
    }
#endif
}

TEST(RenderSampleScreenshot, AResizedWindowRedrawsAtItsNewSizeAndShape) {
#ifndef MT_PROGRAM_render_sample
    GTEST_SKIP() << "render_sample was not built (no GLFW or GLES development files)";
#else
    if (!testing_support::HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::filesystem::path png =
        std::filesystem::path(MT_SCREENSHOT_DIR) / "sample-resized.png";
    std::filesystem::create_directories(png.parent_path());
    std::filesystem::remove(png);
    ASSERT_EQ(
        testing_support::RunUnderXvfb(MT_PROGRAM_render_sample,
                                      "--resize 480 240 --screenshot \"" + png.string() + "\""),
        0);
    Picture picture;
    ASSERT_TRUE(picture.Load(png.string()));
    EXPECT_EQ(picture.width, 480);
    EXPECT_EQ(picture.height, 240);
    // The camera took the wider aspect: the backdrop, exactly as wide as a 4:3 picture, now
    // leaves the sky showing at both sides; the overlay stays anchored at the bottom left.
    const Rgb left = picture.Around(10, 180, 2);
    const Rgb right = picture.Around(470, 180, 2);
    const Rgb middle = picture.Around(160, 120, 2);
    const Rgb corner = picture.Around(20, 15, 2);
    std::cout << "left rgb(" << left.r << ", " << left.g << ", " << left.b << "), middle rgb("
              << middle.r << ", " << middle.g << ", " << middle.b << ")\n";
    EXPECT_GT(left.b, 0.8f) << "sky at the left edge";
    EXPECT_GT(right.b, 0.8f) << "sky at the right edge";
    EXPECT_LT(ColorDistance(middle, {0, 1, 0}), 0.04f) << "the backdrop's green half";
    EXPECT_LT(ColorDistance(corner, {0, 1, 0}), 0.04f);
#endif
}
