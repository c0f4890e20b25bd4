#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/UvRect.h"

namespace engine {

class GlyphAtlas;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label in DejaVu Sans: UTF-8 text, lines broken only at '\n' (a line longer than the
// rectangle runs past it), aligned inside the layout rectangle.
//
// Glyphs are rasterized at the size they appear on screen (font size times the canvas
// scale), so text is sharp at every resolution. The glyph layout is kept and built again only
// when the text, its size, style, alignment, rectangle size or the canvas scale changes:
// moving, recolouring or scaling a label (a flying profit message) only re-emits its quads.
class Text : public Graphic, public Copyable {
public:
    int fontSize = 28;  // canvas units per em
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A copy of the glyphs drawn first, offset in canvas units, so text reads over any ground.
    // Alpha 0 draws none; its alpha is multiplied by the text colour's, so it fades along.
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{2, -2};

    const std::string& text() const { return content; }
    void SetText(std::string_view value);

    void Draw(DrawContext& context, const RectFrame& frame) override;
    Component& CopyTo(GameObject& target) const override;

    // How often the glyph layout has been built, for tests and benchmarks of the cache.
    std::uint64_t layoutBuilds() const { return builds; }
    // The size of the laid-out text in screen pixels as of the last draw.
    Vector2 laidOutSize() const { return extent; }

private:
    struct GlyphQuad {
        float x0, y0, x1, y1;  // pixels from the pivot, before local scales
        UvRect uv;
    };
    void Layout(GlyphAtlas& atlas, int pixelSize, const Rect& pixelRect);

    std::string content;
    std::vector<GlyphQuad> quads;
    Vector2 extent;
    std::uint64_t builds = 0;
    // What the kept layout was built for.
    bool contentChanged = true;
    int builtPixelSize = 0;
    bool builtBold = false;
    TextAnchor builtAlignment = TextAnchor::UpperLeft;
    Rect builtRect;
    const GlyphAtlas* builtAtlas = nullptr;
    std::uint64_t builtGeneration = 0;
};

}  // namespace engine
