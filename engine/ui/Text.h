#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/TextRun.h"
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

// A label in DejaVu Sans: UTF-8 text, aligned inside the layout rectangle. Lines break at '\n';
// with `wrap` also at word boundaries to stay inside the rectangle's width (a word that alone
// is wider is broken between two glyphs). Without it a line longer than the rectangle runs
// past it. With `bestFit` the text shrinks, one pixel size at a time and never below
// `minFontSize`, until it fits its rectangle; `shownFontSize()` and `fits()` tell how that
// went, so a screen can be checked for texts that spill or shrink too far.
//
// Inside a layout group a text asks for its content's size (LayoutElement on the same object
// overrides it): its natural width is its longest line, its least width that of its longest
// word (wrapping) or of its whole text (not wrapping), at `minFontSize` when it may shrink;
// its heights are those of its lines at the width it is given.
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
    bool wrap = false;
    bool bestFit = false;
    int minFontSize = 10;  // canvas units; with bestFit only
    // A copy of the glyphs drawn first, offset in canvas units, so text reads over any ground.
    // Alpha 0 draws none; its alpha is multiplied by the text colour's, so it fades along.
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{2, -2};
    // A rim round every glyph: copies drawn behind it, `outlineWidth` canvas units (at least
    // one pixel) away in eight directions, so pale text keeps a dark edge over a pale ground.
    // Alpha 0 draws none; like the shadow it fades with the text colour.
    Color outlineColor = Color::Clear();
    float outlineWidth = 3;

    const std::string& text() const { return content; }
    void SetText(std::string_view value);
    // Moves on each change of the text, for whoever caches what depends on it.
    std::uint64_t contentRevision() const { return revision; }

    void Draw(DrawContext& context, const RectFrame& frame) override;
    Component& CopyTo(GameObject& target) const override;

    // How often the glyph layout has been built, for tests and benchmarks of the cache.
    std::uint64_t layoutBuilds() const { return builds; }
    // The size of the laid-out text in screen pixels as of the last draw.
    Vector2 laidOutSize() const { return extent; }
    // As of the last draw: the font size the text was drawn at (canvas units; below fontSize
    // only when it shrank to fit), whether its lines lie inside its rectangle, how many lines.
    float shownFontSize() const { return shownSize; }
    bool fits() const { return fitted; }
    int lineCount() const { return lines; }

    // What the text asks of a layout, in canvas units, on a canvas of `canvasScale` pixels a
    // unit. Heights are those at the given width.
    float MinWidth(GlyphAtlas& atlas, float canvasScale);
    float PreferredWidth(GlyphAtlas& atlas, float canvasScale);
    float MinHeight(GlyphAtlas& atlas, float canvasScale, float width);
    float PreferredHeight(GlyphAtlas& atlas, float canvasScale, float width);

private:
    struct GlyphQuad {
        float x0, y0, x1, y1;  // pixels from the pivot, before local scales
        UvRect uv;
    };
    void Layout(GlyphAtlas& atlas, float canvasScale, const Rect& pixelRect);
    const TextRun& Run(GlyphAtlas& atlas);
    int LargestPixelSize(float canvasScale) const;
    int SmallestPixelSize(float canvasScale) const;
    // The lines at a pixel size, wrapped at `width` pixels when wrapping: their size in pixels.
    Vector2 BlockPixels(GlyphAtlas& atlas, int pixelSize, float width);
    bool FitsAt(GlyphAtlas& atlas, int pixelSize, Vector2 room);
    // The largest pixel size between the smallest and the largest that fits `room` (pixels).
    int FitPixelSize(GlyphAtlas& atlas, float canvasScale, Vector2 room);

    std::string content;
    std::uint64_t revision = 0;
    TextRun run;
    std::uint64_t runRevision = ~std::uint64_t{0};
    const FontFace* runFace = nullptr;
    float shownSize = 0;
    bool fitted = true;
    int lines = 0;
    std::vector<GlyphQuad> quads;
    Vector2 extent;
    std::uint64_t builds = 0;
    // What the kept layout was built for.
    bool contentChanged = true;
    int builtPixelSize = 0;
    float builtScale = 0;
    bool builtBold = false;
    bool builtWrap = false;
    bool builtBestFit = false;
    int builtMinFontSize = 0;
    TextAnchor builtAlignment = TextAnchor::UpperLeft;
    Rect builtRect;
    const GlyphAtlas* builtAtlas = nullptr;
    std::uint64_t builtGeneration = 0;
};

}  // namespace engine
