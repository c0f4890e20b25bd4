#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace engine {

// How bright a colour looks, as the web's accessibility guidelines (WCAG 2) measure it: the
// sRGB channels made linear, then weighted by how the eye sees them. 0 is black, 1 white;
// alpha plays no part.
inline float RelativeLuminance(Color c) {
    const auto linear = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The guidelines' contrast ratio of two colours, from 1 (the same) to 21 (black on white),
// whichever is the lighter. 3 is their least for large bold text, 4.5 for body text.
inline float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace engine
