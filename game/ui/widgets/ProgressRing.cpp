/*
 * Draws a ring of dots as textured quads, with SetProgress storing a limited share, LitDots
 * turning it into a whole count and Draw colouring each dot by comparing its index with that
 * count.
 */
#include "game/ui/widgets/ProgressRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/OverlayWriter.h"

namespace game {

void ProgressRing::SetProgress(float value) {
    // NaN is caught first because clamp would pass it through, and LitDots could not convert it to
    // an int.
    shown = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

int ProgressRing::LitDots() const {
    if (dots <= 0) return 0;
    // A hair under a whole dot still lights it; float noise at a whole share does not.
    const float lit = std::ceil(shown * static_cast<float>(dots) - 1e-4f);
    return std::clamp(static_cast<int>(lit), 0, dots);
}

void ProgressRing::Draw(engine::DrawContext& context, const engine::RectFrame& frame) {
    if (dots <= 0) return;
    const engine::Rect r = frame.ScreenRect();
    const float side = std::min(r.width, r.height);
    const float dot = side * dotShare;
    // Keeps the dots inside the shorter side: for a side of 100 and a share of 0.16 the dot is 16
    // and the radius 42, so the outer edge lies at 50.
    const float radius = (side - dot) / 2;
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const auto& texture = context.atlas.texture();
    const engine::UvRect disc = context.atlas.DiscUv();
    const int lit = LitDots();
    for (int i = 0; i < dots; ++i) {
        // Starts a quarter turn up and subtracts to go clockwise: of 24 dots, dot 6 has angle 0,
        // the right-hand side.
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> *
                                                                static_cast<float>(i) /
                                                                static_cast<float>(dots);
        const float x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
        context.out.Quad(texture, x - dot / 2, y - dot / 2, x + dot / 2, y + dot / 2, disc,
                         i < lit ? color : trackColor);
    }
}

}  // namespace game
