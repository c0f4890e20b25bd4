#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

enum class FontStyle { Normal, Bold };

// Vertical measures of a face at one size, in pixels, y up: descent is negative.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// One TrueType face read through stb_truetype, from bytes that outlive it (the embedded
// fonts). Sizes are in pixels per em, as font sizes are everywhere in the interface.
class FontFace {
public:
    FontFace(const unsigned char* data, std::size_t size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool IsValid() const { return valid; }

    // The face's glyph for a code point; 0 (the "missing" box) when it has none.
    int GlyphIndex(char32_t codepoint) const;
    float Scale(float pixelsPerEm) const;
    FontMetrics Metrics(float pixelsPerEm) const;
    float Advance(int glyph, float pixelsPerEm) const;
    float Kerning(int left, int right, float pixelsPerEm) const;
    // The same in the face's own units, which scale linearly to any size (times Scale).
    int AdvanceUnits(int glyph) const;
    int KerningUnits(int left, int right) const;

    // The glyph's coverage box relative to its pen position on the baseline, y down (as the
    // bitmap's rows run); empty for a blank glyph such as a space.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int Width() const { return x1 - x0; }
        int Height() const { return y1 - y0; }
    };
    Box GlyphBox(int glyph, float pixelsPerEm) const;
    // Writes the glyph's coverage (one byte a pixel) into a box-sized area of `out`.
    void Rasterize(int glyph, float pixelsPerEm, std::uint8_t* out, int width, int height,
                   int stride) const;

private:
    struct Info;
    std::unique_ptr<Info> info;
    bool valid = false;
};

}  // namespace engine
