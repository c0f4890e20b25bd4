#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/OverlayBatch.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/UvRect.h"

namespace engine {

// One glyph of one face at one size, as the atlas holds it.
struct AtlasGlyph {
    // Its quad relative to the pen position on the baseline, in whole pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    UvRect uv;
    float advance = 0;
    int index = 0;       // the face's glyph index, for kerning
    bool drawn = false;  // has coverage in the atlas (false for blanks and glyphs that did
                         // not fit)
};

// The interface's one coverage texture: every glyph in use, rasterized once per face and
// pixel size, plus a solid area (flat rectangles) and an anti-aliased disc (rounded corners),
// so an interface of text and panels draws from a single texture.
//
// When the texture is full it is cleared and refilled with what is asked for next; that
// moves `generation`, and whoever holds texture coordinates from before must ask again.
// Within one build it is cleared at most once (BeginBuild allows the next one), so a frame
// that needs more than the whole texture draws the rest of its glyphs as blanks instead of
// clearing for ever.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);
    ~GlyphAtlas();

    std::shared_ptr<const Texture> texture() const { return pixels; }
    std::uint64_t generation() const { return clears; }

    UvRect SolidUv() const { return solid; }
    // A disc of radius kDiscRadius pixels touching the four edges of the area, its rim one
    // pixel soft, so a rounded corner drawn from a quarter of it has a smooth edge.
    UvRect DiscUv() const { return disc; }
    static constexpr int kDiscRadius = 32;

    const AtlasGlyph& Glyph(FontStyle style, int pixelSize, char32_t codepoint);
    float Kerning(FontStyle style, int pixelSize, const AtlasGlyph& left,
                  const AtlasGlyph& right) const;
    FontMetrics Metrics(FontStyle style, int pixelSize) const;
    // The face behind a style, for measuring text without rasterizing it.
    const FontFace& Face(FontStyle style) const;
    // Pixel sizes beyond this are drawn at this size.
    static constexpr int kMaxPixelSize = 512;

    void BeginBuild() { mayClear = true; }
    // Glyphs that were asked for but found no room, since the atlas was made.
    std::uint64_t droppedGlyphs() const { return dropped; }
    // Code points a text asked for that the fonts do not have (they are cut down to the
    // game's characters at build time), each once, in the order they were first asked for.
    const std::vector<char32_t>& missingCodepoints() const { return missing; }

private:
    struct Area {
        int x = 0, y = 0;
    };
    bool Reserve(int width, int height, Area& at);
    void Clear();
    void DrawFixedAreas();

    std::shared_ptr<Texture> pixels;
    std::unique_ptr<FontFace> normal;
    std::unique_ptr<FontFace> bold;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    // The styles and sizes whose digits are in (Key with no code point).
    std::vector<std::uint64_t> withDigits;
    AtlasGlyph droppedGlyph;
    UvRect solid;
    UvRect disc;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint64_t clears = 0;
    std::uint64_t dropped = 0;
    std::vector<char32_t> missing;
    bool mayClear = true;
};

}  // namespace engine
