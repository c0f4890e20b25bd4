/*
 * Gives a usable pixels-per-inch figure, taking the reported density when it is a positive finite
 * number and otherwise deriving one from the screen's diagonal.
 */
#include "engine/input/ScreenDensity.h"

#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

namespace {
// Android's baseline density, for a screen with no pixels to measure.
constexpr float kNoScreenDpi = 160.0f;

float PixelDiagonal(int width, int height) {
    // Negative sizes count as 0.
    const float w = static_cast<float>(width > 0 ? width : 0);
    const float h = static_cast<float>(height > 0 ? height : 0);
    return std::sqrt(w * w + h * h);
}
}  // namespace

float ScreenDensity::Dpi(int width, int height, float reportedDpi) {
    if (reportedDpi > 0 && std::isfinite(reportedDpi)) return reportedDpi;
    const float diagonal = PixelDiagonal(width, height);
    // An 1800 by 2400 screen has a diagonal of 3000 pixels, which over 6 inches gives 500.
    return diagonal > 0 ? diagonal / kFallbackDiagonalInches : kNoScreenDpi;
}

float ScreenDensity::Dpi() {
    return Dpi(Screen::width(), Screen::height(), Screen::dpi());
}

float ScreenDensity::DiagonalInches() {
    return PixelDiagonal(Screen::width(), Screen::height()) / Dpi();
}

}  // namespace engine
