/*
 * Answers glyph lookups, measures and coverage bitmaps from one TrueType font through
 * stb_truetype, whose implementation is compiled privately into this source. The constructor
 * parses the font once. Every query checks `valid` first, so a face that failed to parse answers
 * with zeros and empty boxes. Pixel results are font units multiplied by Scale.
 */
#include "engine/ui/FontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

// Defined here so that stb_truetype's types stay out of the header.
struct FontFace::Info {
    stbtt_fontinfo font;
};

FontFace::FontFace(const unsigned char* data, std::size_t size) : info(std::make_unique<Info>()) {
    // The tests run left to right, so null or empty data never reaches the parser.
    valid = data && size > 0 &&
            stbtt_InitFont(&info->font, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
}

// Stands here because deleting the unique_ptr's Info needs its full definition.
FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t codepoint) const {
    return valid ? stbtt_FindGlyphIndex(&info->font, static_cast<int>(codepoint)) : 0;
}

float FontFace::Scale(float pixelsPerEm) const {
    return valid ? stbtt_ScaleForMappingEmToPixels(&info->font, pixelsPerEm) : 0;
}

FontMetrics FontFace::Metrics(float pixelsPerEm) const {
    if (!valid) return {};
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
    const float s = Scale(pixelsPerEm);
    return {ascent * s, descent * s, lineGap * s};
}

float FontFace::Advance(int glyph, float pixelsPerEm) const {
    if (!valid) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
    return advance * Scale(pixelsPerEm);
}

float FontFace::Kerning(int left, int right, float pixelsPerEm) const {
    if (!valid) return 0;
    return stbtt_GetGlyphKernAdvance(&info->font, left, right) * Scale(pixelsPerEm);
}

int FontFace::AdvanceUnits(int glyph) const {
    if (!valid) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info->font, glyph, &advance, &bearing);
    return advance;
}

int FontFace::KerningUnits(int left, int right) const {
    return valid ? stbtt_GetGlyphKernAdvance(&info->font, left, right) : 0;
}

FontFace::Box FontFace::GlyphBox(int glyph, float pixelsPerEm) const {
    Box box;
    if (!valid) return box;
    const float s = Scale(pixelsPerEm);
    stbtt_GetGlyphBitmapBox(&info->font, glyph, s, s, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

// `width` and `height` are meant to come from GlyphBox for the same glyph and size, as both use
// the same scale. `stride` is the row length of the whole target, so a glyph can go straight into
// a larger image. An empty box leaves `out` untouched.
void FontFace::Rasterize(int glyph, float pixelsPerEm, std::uint8_t* out, int width, int height,
                         int stride) const {
    if (!valid || width <= 0 || height <= 0) return;
    const float s = Scale(pixelsPerEm);
    stbtt_MakeGlyphBitmap(&info->font, out, width, height, stride, s, s, glyph);
}

}  // namespace engine
