#pragma once

#include "engine/math/Rect.h"

namespace engine {

// The margins of the screen that something covers or cuts away (a notch, rounded corners, a
// home indicator), in pixels from each edge.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

// The drawable surface as the platform last reported it: its size in pixels and its density.
// The window backend calls SetSize when the window opens and on every resize, SetDpi when it
// learns the monitor, SetSafeAreaInsets where the screen has unsafe margins; cameras, the pointer
// and the interface read the getters. The values belong to the running Application (a fresh one is
// a fresh device) and read 1280 x 720 at 0 dpi until the platform says otherwise, or when no
// Application runs.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // Dots per inch; 0 when the platform cannot tell.
    static float dpi();
    // Screen pixels per CSS pixel (a browser's devicePixelRatio); 1 where nothing says
    // otherwise. A touch target's size is measured in CSS pixels.
    static float pixelRatio();
    // The unsafe margins as the platform last reported them; none on a desktop.
    static ScreenInsets safeAreaInsets();
    // The screen less its unsafe margins, in pixels from the bottom left; never of negative size.
    static Rect safeArea();

    // Sizes below one pixel count as one, so an aspect ratio never divides by zero (a
    // minimised window reports 0 x 0).
    static void SetSize(int width, int height);
    static void SetDpi(float dotsPerInch);
    // Ratios below a hundredth read as 1.
    static void SetPixelRatio(float ratio);
    // Negative margins read as none.
    static void SetSafeAreaInsets(ScreenInsets insets);
};

}  // namespace engine
