#pragma once

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Where an interface object sits on the screen: the screen point its own coordinates start
// from (its pivot), how many screen pixels one of its units covers on each axis (the canvas
// scale times every local scale on the way down), and its rectangle in its own units.
struct RectFrame {
    Vector2 origin;
    Vector2 scale{1, 1};
    Rect rect;

    Vector2 ToScreen(Vector2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    // The rectangle on screen; a negative scale (a mirrored element) still gives min < max.
    Rect ScreenRect() const {
        const Vector2 a = ToScreen(rect.min()), b = ToScreen(rect.max());
        return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
};

}  // namespace engine
