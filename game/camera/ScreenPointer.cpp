/*
 * Works from the screen's pixel size: the diagonal comes from Pythagoras divided by the dots per
 * inch, so 1080 by 1920 at 400 dpi gives about 5.5 inches.
 */
#include "game/camera/ScreenPointer.h"

#include <cmath>

#include "engine/input/ScreenDensity.h"
#include "engine/render/Screen.h"

namespace game {

float ScreenPointer::GetScreenRation() const {
    return static_cast<float>(engine::Screen::height()) /
           static_cast<float>(engine::Screen::width());
}

void ScreenPointer::CalculateScreenDiagonal() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    diagonalInches = std::sqrt(w * w + h * h) / engine::ScreenDensity::Dpi();
}

}  // namespace game
