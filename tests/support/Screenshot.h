#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Reading back what a program drew under Xvfb. Regions and colours are compared with a
// tolerance, never whole images: Mesa's software renderer and a GPU differ in their last bits.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // RGBA, rows from the top

    // False when the file is missing or not an image.
    bool Load(const std::string& file);
    // The mean colour of the square of side 2 * radius + 1 around a point in engine screen
    // pixels (origin at the bottom left).
    Rgb Around(float x, float y, int radius = 3) const;
};

float Saturation(Rgb c);
// Degrees round the colour wheel: 0 red, 60 yellow, 120 green, 240 blue.
float Hue(Rgb c);
float HueDistance(float a, float b);
float ColorDistance(Rgb a, Rgb b);  // the largest channel difference

bool HaveXvfbRun();
// Runs a program on a virtual 1280 x 720 screen; returns its exit status.
int RunUnderXvfb(const std::string& program, const std::string& arguments);
// Runs a program that takes --screenshot under Xvfb, its picture written to `png` (an older
// one removed first), and reads the picture back; the path is printed for whoever looks.
testing::AssertionResult Shoot(const std::string& program, const std::filesystem::path& png,
                               const std::string& arguments, Picture& picture);

}  // namespace testing_support
