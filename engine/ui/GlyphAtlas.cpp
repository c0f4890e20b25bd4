/*
 * Rasterizes glyphs on demand into one single-channel texture and remembers where each one went.
 * Glyph looks in its map first; on a miss it measures the glyph through the FontFace, takes room
 * with Reserve and writes the coverage there. Room is handed out in shelves, left to right and
 * then downwards, and only Clear gives it back, all at once. The solid and disc areas are drawn
 * first, both at the start and after a clear.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EmbeddedFonts.h"

namespace engine {

namespace {
// Between areas, so a quad's bilinear filtering never reads its neighbour.
constexpr int kPadding = 1;
constexpr int kSolidSize = 4;

// Packs the style from bit 56, the size from bit 32 and the code point below: Bold, 16, 'A' gives
// 0x0100001000000041. Sizes are clamped to kMaxPixelSize before they get here, so they never reach
// the style's bits.
std::uint64_t Key(FontStyle style, int pixelSize, char32_t codepoint) {
    return (static_cast<std::uint64_t>(style) << 56) |
           (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
}

std::unique_ptr<FontFace> LoadFace(FontStyle style) {
    const EmbeddedFontData font = EmbeddedFont(style);
    return std::make_unique<FontFace>(font.data, font.size);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int size)
    : pixels(std::make_shared<Texture>()),
      normal(LoadFace(FontStyle::Normal)),
      bold(LoadFace(FontStyle::Bold)) {
    // At least 76 pixels a side, so the solid area (5 with padding) and the disc (65) fit on the
    // first shelf. DrawFixedAreas relies on this and does not check Reserve's result.
    pixels->width = pixels->height = std::max(size, 2 * kDiscRadius + kSolidSize + 8);
    pixels->channels = 1;
    pixels->pixels.assign(static_cast<std::size_t>(pixels->width) * pixels->height, 0);
    DrawFixedAreas();
}

GlyphAtlas::~GlyphAtlas() = default;

const FontFace& GlyphAtlas::Face(FontStyle style) const {
    return style == FontStyle::Bold ? *bold : *normal;
}

// With a 1024 wide texture and shelfX at 1000, a 30 pixel glyph needs 31, so it opens a new shelf
// below the tallest area of the current one. The padding lies left of and above each area; the
// next neighbour brings its own. On failure `at` is not written.
bool GlyphAtlas::Reserve(int width, int height, Area& at) {
    const int w = width + kPadding, h = height + kPadding;
    if (w > pixels->width || h > pixels->height) return false;
    if (shelfX + w > pixels->width) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > pixels->height) return false;
    at = {shelfX + kPadding, shelfY + kPadding};
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

void GlyphAtlas::DrawFixedAreas() {
    const float W = static_cast<float>(pixels->width), H = static_cast<float>(pixels->height);
    auto at = [&](int x, int y) -> std::uint8_t& {
        return pixels->pixels[static_cast<std::size_t>(y) * pixels->width + x];
    };

    Area s;
    Reserve(kSolidSize, kSolidSize, s);
    for (int y = 0; y < kSolidSize; ++y)
        for (int x = 0; x < kSolidSize; ++x) at(s.x + x, s.y + y) = 255;
    // The middle of the area only: filtering at its rim would mix in the padding.
    solid = {(s.x + 1.5f) / W, (s.y + 1.5f) / H, (s.x + 2.5f) / W, (s.y + 2.5f) / H};

    const int d = 2 * kDiscRadius;
    Area c;
    Reserve(d, d, c);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // Distance is taken from the pixel's centre: up to 31.5 from the middle is full
            // coverage, 32 is half (128), and 32.5 or more is none.
            const float dx = x + 0.5f - kDiscRadius, dy = y + 0.5f - kDiscRadius;
            const float coverage =
                std::clamp(kDiscRadius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            at(c.x + x, c.y + y) = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    disc = {c.x / W, c.y / H, (c.x + d) / W, (c.y + d) / H};
    ++pixels->version;
}

// Glyph records go together with the pixels they point to, which also ends every reference Glyph
// returned from the map. The shelves restart from zero, so the fixed areas land where they were
// and their coordinates stay the same. `missing` and `dropped` are kept, as they cover the atlas's
// whole life.
void GlyphAtlas::Clear() {
    std::fill(pixels->pixels.begin(), pixels->pixels.end(), 0);
    glyphs.clear();
    withDigits.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++clears;
    DrawFixedAreas();
}

// The reference returned lasts until the next clear, which a later call may cause; copy the glyph
// to keep it longer.
const AtlasGlyph& GlyphAtlas::Glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::uint64_t key = Key(style, pixelSize, codepoint);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    // Money and timers change digit by digit as the game plays: a size's digits come in
    // together, the first time it is asked for, so a steady game never stops for a new one.
    // Not for sizes past any interface text, where ten glyphs would crowd the atlas.
    const std::uint64_t sizeKey = Key(style, pixelSize, 0);
    if (pixelSize <= 128 &&
        std::find(withDigits.begin(), withDigits.end(), sizeKey) == withDigits.end()) {
        // Recorded before the loop: without it the nested calls would ask for each other's digits
        // without end.
        withDigits.push_back(sizeKey);
        for (char32_t digit = U'0'; digit <= U'9'; ++digit)
            if (digit != codepoint) Glyph(style, pixelSize, digit);
    }

    const FontFace& face = Face(style);
    const float size = static_cast<float>(pixelSize);
    AtlasGlyph g;
    g.index = face.GlyphIndex(codepoint);
    // Control characters, such as a line break, are not reported as missing.
    const bool printable = codepoint >= 0x20 && (codepoint < 0x7F || codepoint > 0x9F);
    if (g.index == 0 && printable &&
        std::find(missing.begin(), missing.end(), codepoint) == missing.end())
        missing.push_back(codepoint);
    g.advance = face.Advance(g.index, size);
    const FontFace::Box box = face.GlyphBox(g.index, size);
    if (box.Width() > 0 && box.Height() > 0) {
        Area at;
        bool placed = Reserve(box.Width(), box.Height(), at);
        if (!placed && mayClear) {
            // Glyph quads made before this point now read wrong places: the generation tells.
            mayClear = false;
            Clear();
            placed = Reserve(box.Width(), box.Height(), at);
        }
        if (placed) {
            // The stride is the whole texture's width, so each row lands under the one before.
            face.Rasterize(g.index, size,
                           &pixels->pixels[static_cast<std::size_t>(at.y) * pixels->width + at.x],
                           box.Width(), box.Height(), pixels->width);
            ++pixels->version;
            const float W = static_cast<float>(pixels->width);
            const float H = static_cast<float>(pixels->height);
            g.x0 = static_cast<float>(box.x0);
            g.x1 = static_cast<float>(box.x1);
            // Flips the box from y down to y up: rows from -12 to 3 become a quad from -3 to 12.
            g.y0 = static_cast<float>(-box.y1);
            g.y1 = static_cast<float>(-box.y0);
            g.uv = {at.x / W, at.y / H, (at.x + box.Width()) / W, (at.y + box.Height()) / H};
            g.drawn = true;
        } else {
            // Not kept: the next build may clear the atlas and find it room.
            ++dropped;
            // Held in a member so the returned reference outlives the call; the next dropped glyph
            // overwrites it. Its advance is set, so the text keeps its spacing.
            droppedGlyph = g;
            return droppedGlyph;
        }
    }
    // Blanks such as a space are kept too, with their advance but no room in the texture.
    return glyphs.emplace(key, g).first->second;
}

// Clamps the size as Glyph does, so kerning matches the glyphs drawn: 600 is measured at 512.
float GlyphAtlas::Kerning(FontStyle style, int pixelSize, const AtlasGlyph& left,
                          const AtlasGlyph& right) const {
    return Face(style).Kerning(left.index, right.index,
                               static_cast<float>(std::clamp(pixelSize, 1, kMaxPixelSize)));
}

FontMetrics GlyphAtlas::Metrics(FontStyle style, int pixelSize) const {
    return Face(style).Metrics(static_cast<float>(std::clamp(pixelSize, 1, kMaxPixelSize)));
}

}  // namespace engine
