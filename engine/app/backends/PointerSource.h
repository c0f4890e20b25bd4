#pragma once

#include "engine/math/Vector.h"

namespace engine {

// What a window last saw of the primary pointer and the screen, for the input layer to read
// once a frame. On the desktop the primary pointer is the left mouse button; a touch screen's
// first finger reaches the window as that button too.
struct PointerSource {
    bool leftDown = false;
    // Since the last PollEvents: a click shorter than a frame shows as both, with leftDown
    // already false again.
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // Pixels of the drawable area from its bottom left (window coordinates scaled by the
    // framebuffer's density, y turned up).
    Vector2 position;
    // The drawable area in pixels, as engine::Screen has it.
    int screenWidth = 0;
    int screenHeight = 0;
    // Of the monitor the game opened on, from its physical size; 0 when it does not say.
    float dpi = 0;
};

}  // namespace engine
