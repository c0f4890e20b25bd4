/*
 * Requests glyphs from an atlas and checks both the returned metrics and the texels behind them.
 * The first test follows caching: a new glyph raises the texture's version, a repeated one leaves
 * it alone. The second fills a small atlas to follow its rule for one build, which is to clear
 * once when full and afterwards to drop glyphs until BeginBuild starts the next build.
 */
#include <gtest/gtest.h>

#include "engine/ui/GlyphAtlas.h"

using engine::AtlasGlyph;
using engine::FontStyle;
using engine::GlyphAtlas;

namespace {

// The largest coverage inside a glyph's area of the atlas.
int PeakCoverage(const GlyphAtlas& atlas, const AtlasGlyph& g) {
    // Texture coordinates are scaled back to texels, with the right and bottom ends excluded.
    // Indexing by y * width + x relies on the atlas having one channel.
    const engine::Texture& t = *atlas.texture();
    int peak = 0;
    for (int y = static_cast<int>(g.uv.v0 * t.height); y < static_cast<int>(g.uv.v1 * t.height);
         ++y)
        for (int x = static_cast<int>(g.uv.u0 * t.width); x < static_cast<int>(g.uv.u1 * t.width);
             ++x)
            peak = std::max<int>(peak, t.pixels[static_cast<std::size_t>(y) * t.width + x]);
    return peak;
}

}  // namespace

TEST(GlyphAtlas, GlyphsAreRasterizedOnceAtTheirPixelSizeInEachStyle) {
    GlyphAtlas atlas;
    ASSERT_EQ(atlas.texture()->channels, 1);
    const std::uint64_t versionBefore = atlas.texture()->version;
    const AtlasGlyph a = atlas.Glyph(FontStyle::Normal, 40, U'A');
    EXPECT_TRUE(a.drawn);
    EXPECT_EQ(PeakCoverage(atlas, a), 255);
    EXPECT_GT(atlas.texture()->version, versionBefore) << "the renderer must upload again";
    // A capital stands on the baseline and reaches most of the way up the em.
    EXPECT_NEAR(a.y0, 0, 1);
    // About 29 of the 40 pixels are cap height; the tolerance leaves room for rasterizing to whole
    // pixels.
    EXPECT_NEAR(a.y1, 29, 2);
    EXPECT_GT(a.advance, 20);

    const std::uint64_t versionAfter = atlas.texture()->version;
    const AtlasGlyph again = atlas.Glyph(FontStyle::Normal, 40, U'A');
    EXPECT_EQ(again.uv.u0, a.uv.u0);
    EXPECT_EQ(again.uv.v0, a.uv.v0);
    EXPECT_EQ(atlas.texture()->version, versionAfter) << "nothing new to upload";

    const AtlasGlyph bold = atlas.Glyph(FontStyle::Bold, 40, U'A');
    const AtlasGlyph bigger = atlas.Glyph(FontStyle::Normal, 80, U'A');
    EXPECT_NE(bold.uv.u0, a.uv.u0);
    EXPECT_GT(bold.advance, a.advance);
    // Doubling the pixel size from 40 to 80 should double the advance, apart from rounding.
    EXPECT_NEAR(bigger.advance, 2 * a.advance, 0.5f);

    // A blank glyph has nothing to draw but still moves the pen, so callers must use its advance
    // even when drawn is false.
    const AtlasGlyph space = atlas.Glyph(FontStyle::Normal, 40, U' ');
    EXPECT_FALSE(space.drawn);
    EXPECT_GT(space.advance, 5);
    const AtlasGlyph missing = atlas.Glyph(FontStyle::Normal, 40, U'\uE000');
    EXPECT_TRUE(missing.drawn) << "a code point the face lacks shows its missing-glyph box";
    EXPECT_EQ(missing.index, 0);
}

TEST(GlyphAtlas, AFullAtlasIsClearedOncePerBuildAndThenDropsWhatFindsNoRoom) {
    GlyphAtlas atlas(160);
    atlas.BeginBuild();
    char32_t c = U'A';
    // Stops at the first clear. The letter that caused it is checked too, so it must have been
    // placed in the emptied atlas. The limit at Z ends the loop if no clear happens, and the
    // assertion after it then fails.
    while (atlas.generation() == 0 && c <= U'Z') {
        const AtlasGlyph g = atlas.Glyph(FontStyle::Bold, 48, c++);
        EXPECT_TRUE(g.drawn);
        EXPECT_EQ(PeakCoverage(atlas, g), 255) << "what is handed out is really there";
    }
    ASSERT_EQ(atlas.generation(), 1u) << "the atlas filled up and was cleared";
    EXPECT_EQ(atlas.droppedGlyphs(), 0u);

    while (atlas.droppedGlyphs() == 0 && c <= U'Z') atlas.Glyph(FontStyle::Bold, 48, c++);
    EXPECT_EQ(atlas.generation(), 1u) << "not cleared twice in one build";
    EXPECT_EQ(atlas.droppedGlyphs(), 1u);
    // The loop increments c after each request, so the letter that found no room is the one before
    // it.
    const char32_t dropped = c - 1;
    EXPECT_FALSE(atlas.Glyph(FontStyle::Bold, 48, dropped).drawn);

    // A new build may clear again, which makes room for the dropped letter and brings the
    // generation to 2.
    atlas.BeginBuild();
    const AtlasGlyph retried = atlas.Glyph(FontStyle::Bold, 48, dropped);
    EXPECT_TRUE(retried.drawn) << "a dropped glyph is not remembered as blank";
    EXPECT_EQ(atlas.generation(), 2u);
    EXPECT_EQ(PeakCoverage(atlas, atlas.Glyph(FontStyle::Normal, 40, U'A')), 255);
}
