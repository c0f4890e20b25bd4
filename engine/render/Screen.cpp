/*
 * Keeps the surface's size and density in statics of the running application. Without one the
 * setters do nothing and the getters answer with defaults, so either may be called at any time.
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

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = State()) {
        s->width = std::max(width, 1);
        s->height = std::max(height, 1);
    }
}

void Screen::SetDpi(float dotsPerInch) {
    // Negative and NaN values fail the comparison and are stored as 0, meaning unknown.
    if (ScreenState* s = State()) s->dpi = dotsPerInch > 0 ? dotsPerInch : 0;
}

}  // namespace engine
