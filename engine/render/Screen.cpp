/*
 * Keeps the drawable surface's size, density and unsafe margins as state of the current
 * Application, and answers with fixed defaults when none is running. The setters put what they are
 * given into range before storing it, so the getters return it unchecked. Without a current
 * Application a setter does nothing and the value is lost.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/app/Application.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0;
    float pixelRatio = 1;
    ScreenInsets insets;
};

ScreenState* State() {
    return Application::HasCurrent() ? &Application::Current().Statics<ScreenState>() : nullptr;
}

}  // namespace

int Screen::width() {
    const ScreenState* s = State();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    const ScreenState* s = State();
    return s ? s->height : kDefaultHeight;
}

float Screen::dpi() {
    const ScreenState* s = State();
    return s ? s->dpi : 0;
}

float Screen::pixelRatio() {
    const ScreenState* s = State();
    return s ? s->pixelRatio : 1;
}

ScreenInsets Screen::safeAreaInsets() {
    const ScreenState* s = State();
    return s ? s->insets : ScreenInsets{};
}

// Left and bottom are limited to the screen first, so oversized margins give an empty rectangle.
// On 1280 x 720 with left 40, bottom 20 and top 30, the result is {40, 20, 1240, 670}.
Rect Screen::safeArea() {
    const ScreenInsets i = safeAreaInsets();
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const float left = std::min(i.left, w), bottom = std::min(i.bottom, h);
    return {left, bottom, std::max(0.0f, w - left - i.right), std::max(0.0f, h - bottom - i.top)};
}

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = State()) {
        s->width = std::max(width, 1);
        s->height = std::max(height, 1);
    }
}

void Screen::SetDpi(float dotsPerInch) {
    if (ScreenState* s = State()) s->dpi = dotsPerInch > 0 ? dotsPerInch : 0;
}

// Written as >= so that NaN fails the test too and reads as 1.
void Screen::SetPixelRatio(float ratio) {
    if (ScreenState* s = State()) s->pixelRatio = ratio >= 0.01f ? ratio : 1;
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    if (ScreenState* s = State())
        s->insets = {std::max(insets.left, 0.0f), std::max(insets.right, 0.0f),
                     std::max(insets.top, 0.0f), std::max(insets.bottom, 0.0f)};
}

}  // namespace engine
