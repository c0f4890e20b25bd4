#pragma once

namespace engine {

// The drawable surface as the platform last reported it: its size in pixels and its density.
// The window backend calls SetSize when the window opens and on every resize, SetDpi when it
// learns the monitor; cameras, the pointer and the interface read the getters. The values
// belong to the running Application (a fresh one is a fresh device) and read 1280 x 720 at
// 0 dpi until the platform says otherwise, or when no Application runs.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Dots per inch; 0 when the platform cannot tell.
    static float dpi();

    // Sizes below one pixel count as one, so an aspect ratio never divides by zero (a
    // minimised window reports 0 x 0).
    static void SetSize(int width, int height);
    static void SetDpi(float dotsPerInch);
};

}  // namespace engine
