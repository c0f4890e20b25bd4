/*
 * Checks the quads a Text label puts into the overlay batch: their number, place, colour and
 * texture, how often the layout is rebuilt, and how the glyph atlas fills. A test changes the
 * label, its RectTransform or the canvas, then calls Build or Drawn to see the effect. Six
 * vertices make a quad and the quads lie in drawing order, so fixed indices such as 6 or 54 find a
 * given copy of a glyph. One unit is one pixel until a test sets scaleFactor, so expected values
 * can be written in pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using engine::Canvas;
using engine::Overlay;
using engine::OverlayBatch;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// Starts inside out, so the first vertex sets both ends of each range. With nothing drawn the
// width stays hugely negative, which a check such as the one for more than 60 catches.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    int quads = 0;
};

// A label of 400 x 100 units centred on a 1000 x 1000 screen, on a canvas of one pixel per
// unit unless the test changes the canvas.
class TextTest : public testing::Test {
protected:
    TextTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            engine::Screen::SetSize(1000, 1000);
            auto& object = s.CreateGameObject("Canvas");
            canvas = &object.AddComponent<Canvas>();
            canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            auto& labelObject = s.CreateGameObject("Label", &object);
            rect = &labelObject.AddComponent<RectTransform>();
            rect->sizeDelta = {400, 100};
            label = &labelObject.AddComponent<Text>();
            label->fontSize = 40;
        });
    }
    // Hands back a reference to a batch, not a copy. The tests finish with one batch before they
    // build the next.
    const OverlayBatch& Build() { return Overlay::Of(world->app()).Build(); }
    // Builds, then copies the extent out by value, so that the results of several builds can be
    // compared.
    Bounds Drawn() {
        Bounds b;
        const OverlayBatch& batch = Build();
        for (const auto& v : batch.vertices) {
            b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
            b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
        }
        b.quads = static_cast<int>(batch.vertices.size() / 6);
        return b;
    }

    std::unique_ptr<TestWorld> world;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

}  // namespace

TEST_F(TextTest, EachVisibleCharacterIsOneQuadOnWholePixelsFromTheAtlas) {
    label->SetText("$ 1,500");
    const OverlayBatch& batch = Build();
    EXPECT_EQ(batch.vertices.size(), 6u * 6) << "six glyphs; the space draws nothing";
    // Fatal, because the next line indexes the first run.
    ASSERT_EQ(batch.runs.size(), 1u);
    EXPECT_EQ(batch.runs[0].texture, Overlay::Of(world->app()).atlas().texture());
    for (const auto& v : batch.vertices) {
        // A coordinate equal to its own rounding is a whole number, so glyph corners fall on pixel
        // edges.
        EXPECT_EQ(v.x, std::round(v.x));
        EXPECT_EQ(v.y, std::round(v.y));
        EXPECT_EQ(v.color, engine::Color::White());
    }
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    // The rectangle spans x 300..700 and y 450..550.
    label->SetText("Gold");
    struct Case {
        TextAnchor anchor;
        const char* what;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, "upper left"},   {TextAnchor::MiddleCenter, "middle centre"},
        {TextAnchor::LowerRight, "lower right"}, {TextAnchor::UpperRight, "upper right"},
        {TextAnchor::LowerLeft, "lower left"},   {TextAnchor::MiddleLeft, "middle left"},
    };
    for (const Case& c : cases) {
        label->alignment = c.anchor;
        const Bounds b = Drawn();
        const float width = b.maxX - b.minX;
        // Stops the test if little or nothing was drawn; the edge checks below would mean nothing
        // then.
        ASSERT_GT(width, 60) << c.what;
        const bool left = c.anchor == TextAnchor::UpperLeft || c.anchor == TextAnchor::LowerLeft ||
                          c.anchor == TextAnchor::MiddleLeft;
        const bool right = c.anchor == TextAnchor::UpperRight || c.anchor == TextAnchor::LowerRight;
        if (left) {
            EXPECT_NEAR(b.minX, 300, 4) << c.what;
        }
        if (right) {
            EXPECT_NEAR(b.maxX, 700, 4) << c.what;
        }
        if (!left && !right) {
            EXPECT_NEAR((b.minX + b.maxX) / 2, 500, 3) << c.what;
        }
        const bool upper = c.anchor == TextAnchor::UpperLeft || c.anchor == TextAnchor::UpperRight;
        const bool lower = c.anchor == TextAnchor::LowerLeft || c.anchor == TextAnchor::LowerRight;
        // Ascent and descent of DejaVu at 40 px: about 37 above the baseline, 9 below.
        if (upper) {
            // The baseline is 37 below the top edge, at 513, and capitals rise about 29 above it,
            // to 542.
            EXPECT_NEAR(b.maxY, 550 - 37 + 29, 3) << c.what << ": cap height below top";
        }
        if (lower) {
            // "Gold" has no letter that hangs below the line, so its lowest ink is the baseline:
            // 450 + 9 = 459.
            EXPECT_NEAR(b.minY, 450 + 9, 2) << c.what << ": the baseline a descent up";
        }
        if (!upper && !lower) {
            // The tolerance is wider here because the line's height is centred, not its ink. A 46
            // high line centred on 500 spans 477..523 with its baseline at 486; capitals reach
            // 515, so the ink's middle is near 500.5.
            EXPECT_NEAR(b.minY + (b.maxY - b.minY) / 2, 500, 8) << c.what;
        }
    }
}

TEST_F(TextTest, LinesBreakAtNewlinesOneLineHeightApart) {
    label->alignment = TextAnchor::UpperLeft;
    label->SetText("1");
    const Bounds one = Drawn();
    label->SetText("1\n1");
    const Bounds two = Drawn();
    EXPECT_EQ(two.quads, 2);
    // Text hung from the top grows downward, so a second line must not move the first.
    EXPECT_EQ(two.maxY, one.maxY);
    // 40 * 1.164 is 46.56, while the corners sit on whole pixels; the tolerance takes up the
    // rounding.
    EXPECT_NEAR(one.minY - two.minY, 40 * 1.164f, 1.5f) << "DejaVu's line is 1.164 em";
}

TEST_F(TextTest, BoldTextIsWiderAndBiggerTextScalesWithItsSize) {
    label->SetText("Money");
    const Bounds regular = Drawn();
    label->bold = true;
    const Bounds bold = Drawn();
    // Bold goes off again before the size changes, so the last comparison differs from the first
    // in size alone.
    label->bold = false;
    label->fontSize = 80;
    const Bounds big = Drawn();
    EXPECT_GT(bold.maxX - bold.minX, regular.maxX - regular.minX);
    EXPECT_NEAR((big.maxX - big.minX) / (regular.maxX - regular.minX), 2, 0.1);
}

TEST_F(TextTest, TheLayoutIsRebuiltOnlyWhenWhatItDependsOnChanges) {
    label->SetText("$ 12,345");
    Build();
    const auto builds = [&] { return label->layoutBuilds(); };
    ASSERT_EQ(builds(), 1u);

    // What a flying message does every frame: no new layout.
    for (int frame = 0; frame < 10; ++frame) {
        // Position, fade and scale can be applied to a layout that already exists, so none of them
        // may cost a new one. Setting an equal text must be noticed as no change too.
        rect->SetPosition({100.0f + frame * 7.5f, 200.0f + frame * 3});
        label->color.a = 1 - frame / 10.0f;
        label->transform().SetLocalScale({1 + frame / 10.0f, 1 + frame / 10.0f, 1});
        label->SetText("$ 12,345");  // the same text again
        Build();
    }
    EXPECT_EQ(builds(), 1u);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up, as none is undone; each is a real change from the state the one before
    // left. Even one unit of width counts, since the alignment and the line depend on the
    // rectangle.
    const Change changes[] = {
        {"new text", [&] { label->SetText("$ 12,346"); }},
        {"font size", [&] { label->fontSize = 41; }},
        {"style", [&] { label->bold = true; }},
        {"alignment", [&] { label->alignment = TextAnchor::LowerRight; }},
        {"rectangle size",
         [&] {
             rect->sizeDelta = {401, 100};
         }},
        {"canvas scale", [&] { canvas->scaleFactor = 2; }},
    };
    for (const Change& c : changes) {
        const auto before = builds();
        c.apply();
        Build();
        // The first Build must lay out again and the second must reuse the result, so a count of
        // exactly one more catches both a missed change and one that is never marked as done.
        Build();
        EXPECT_EQ(builds(), before + 1) << c.what;
    }
}

TEST_F(TextTest, ALocalScaleStretchesTheQuadsAboutThePivot) {
    label->alignment = TextAnchor::MiddleCenter;
    label->SetText("999");
    const Bounds normal = Drawn();
    label->transform().SetLocalScale({0.5f, 0.5f, 1});
    const Bounds half = Drawn();
    EXPECT_NEAR(half.maxX - half.minX, (normal.maxX - normal.minX) / 2, 0.5f);
    // The text is centred on the pivot, so shrinking about the pivot leaves its middle where it
    // was. Shrinking about a corner would halve the width as well but shift the middle.
    EXPECT_NEAR((half.minX + half.maxX) / 2, (normal.minX + normal.maxX) / 2, 0.5f);
}

TEST_F(TextTest, AShadowIsDrawnFirstAndFadesWithTheText) {
    label->SetText("7");
    label->shadowColor = {0, 0, 0, 0.5f};
    label->shadowOffset = {3, -3};
    label->color = {1, 1, 0, 0.5f};
    const OverlayBatch& batch = Build();
    ASSERT_EQ(batch.vertices.size(), 12u);
    // The shadow's own alpha times the text's: 0.5 * 0.5 = 0.25. Its colour is not mixed with the
    // text's yellow.
    EXPECT_EQ(batch.vertices[0].color, (engine::Color{0, 0, 0, 0.25f}));
    EXPECT_EQ(batch.vertices[6].color, (engine::Color{1, 1, 0, 0.5f}));
    // Vertices 0 and 6 are the same corner of the shadow's quad and the glyph's, so their
    // difference is the offset itself. With y upward, -3 puts the shadow below.
    EXPECT_EQ(batch.vertices[0].x - batch.vertices[6].x, 3);
    EXPECT_EQ(batch.vertices[0].y - batch.vertices[6].y, -3);
}

TEST_F(TextTest, AnOutlineRingsEachGlyphBehindItAndFadesWithTheText) {
    label->SetText("7");
    label->shadowColor = {0, 0, 0, 0.5f};
    label->outlineColor = {0.1f, 0.1f, 0.1f, 0.8f};
    label->outlineWidth = 4;
    label->color = {1, 1, 1, 0.5f};
    const OverlayBatch& batch = Build();
    // The shadow, eight rim copies, the glyph: each one quad of six vertices.
    ASSERT_EQ(batch.vertices.size(), 60u);
    // Quad 0 is the shadow and quads 1 to 8 are the rim, so the glyph is quad 9 and starts at 9 *
    // 6 = 54. Being last, it is drawn over the others.
    const auto& glyph = batch.vertices[54];
    EXPECT_EQ(glyph.color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(batch.vertices[0].color, (engine::Color{0, 0, 0, 0.25f}));
    float reachX = 0, reachY = 0;
    for (std::size_t q = 1; q <= 8; ++q) {
        const auto& rim = batch.vertices[q * 6];
        // The rim fades like the shadow: 0.8 * 0.5 = 0.4.
        EXPECT_EQ(rim.color, (engine::Color{0.1f, 0.1f, 0.1f, 0.4f})) << q;
        const float dx = rim.x - glyph.x, dy = rim.y - glyph.y;
        EXPECT_GE(std::hypot(dx, dy), 4 - 1e-3f) << q;
        // A copy moved 4 along both axes is 4 * 1.414 = 5.66 away, so the limit lets diagonal
        // copies stand in the corners of a square. The reach along one axis must still be exactly
        // 4.
        EXPECT_LE(std::hypot(dx, dy), 4 * 1.42f) << q;
        reachX = std::max(reachX, std::fabs(dx));
        reachY = std::max(reachY, std::fabs(dy));
    }
    EXPECT_FLOAT_EQ(reachX, 4);
    EXPECT_FLOAT_EQ(reachY, 4);

    // On a canvas far smaller than its units the rim still stands one pixel out.
    canvas->scaleFactor = 0.1f;
    label->fontSize = 200;
    label->shadowColor = engine::Color::Clear();
    // The outline is 4 * 0.1 = 0.4 pixels wide here and is raised to 1. The font size of 200 keeps
    // the glyph at 20 pixels, large enough to draw.
    const OverlayBatch& small = Build();
    // A clear shadow adds no quads at all, so the rim now starts at 0 and the glyph at 8 * 6 = 48.
    ASSERT_EQ(small.vertices.size(), 54u);
    EXPECT_FLOAT_EQ(small.vertices[0].x - small.vertices[48].x, 1);

    label->outlineColor = engine::Color::Clear();
    // The width is still 4; the clear colour alone is enough to leave the rim out.
    EXPECT_EQ(Build().vertices.size(), 6u);
}

TEST_F(TextTest, MalformedUtf8DrawsReplacementBoxesInsteadOfReadingPastTheEnd) {
    // 0xE2 announces three bytes but two are left. The expected count is the A and one box for
    // each of the two stray bytes.
    label->SetText(std::string("A\xE2\x82", 3));  // a three-byte sequence cut short
    const Bounds b = Drawn();
    EXPECT_EQ(b.quads, 3);
    // Five bytes, three characters. The plain t may follow the escape directly because it is not a
    // hexadecimal digit.
    label->SetText("\xC3\xA9t\xC3\xA9");  // "été"
    EXPECT_EQ(Drawn().quads, 3);
}

TEST_F(TextTest, ACharacterTheFontsLackIsSaidOnceInTheLog) {
    // Counts the lines, since Contains could not tell one warning from several.
    const auto saidLines = [this] {
        int lines = 0;
        for (const engine::LogLine& line : world->log().Lines())
            lines += line.text.find("no glyph for") != std::string::npos;
        return lines;
    };
    label->SetText("A\xE4\xB8\xAD");  // "A" and a CJK character, outside the game's set
    EXPECT_EQ(Drawn().quads, 2) << "it still takes its place, as the missing-glyph box";
    // A new size needs its glyphs made afresh, so the missing character is looked up again; the
    // warning must hang on the character and not on the size.
    label->fontSize = 60;
    Drawn();
    EXPECT_EQ(saidLines(), 1) << "once, however many sizes and frames draw it";
    label->SetText("\xC3\xA4\xC3\x9F\xC3\x97\xE2\x9A\x99");  // "äß×⚙": in the set
    Drawn();
    EXPECT_EQ(saidLines(), 1);
    EXPECT_TRUE(world->log().Contains(engine::LogLevel::Warning, "no glyph for U+4E2D"));
}

TEST_F(TextTest, GlyphsStayReadableWhenTheAtlasIsClearedHalfWayThroughAFrame) {
    // At 500 px a glyph is about 350 px square: the 1024 px atlas holds only a few of them.
    auto& second = label->gameObject().AddComponent<Text>();
    // Two labels on one object share the atlas. Only two glyphs of 350 fit across 1024, so about
    // four fill it, and the second label's letters force a clear after the first label's were
    // placed.
    label->fontSize = second.fontSize = 500;
    label->SetText("ABCD");
    Build();
    second.SetText("EFGH");
    const OverlayBatch& batch = Build();
    const auto& atlas = Overlay::Of(world->app()).atlas();
    // One clear in the frame, although the eight glyphs still do not fit afterwards: the atlas
    // must not go on clearing itself for every glyph that finds no room.
    EXPECT_EQ(atlas.generation(), 1u);
    EXPECT_GT(batch.vertices.size(), 0u);
    const engine::Texture& t = *atlas.texture();
    for (std::size_t v = 0; v < batch.vertices.size(); v += 6) {
        // Each quad's area must hold ink: a stale one reads a cleared (or reused) place.
        const auto& bl = batch.vertices[v];
        // Vertices 0 and 2 of a quad are opposite corners, bottom left and top right. On the
        // texture v grows downward, so the rows run from the top corner's v to the bottom
        // corner's.
        const auto& tr = batch.vertices[v + 2];
        int peak = 0;
        for (int y = static_cast<int>(tr.v * t.height); y < static_cast<int>(bl.v * t.height); ++y)
            for (int x = static_cast<int>(bl.u * t.width); x < static_cast<int>(tr.u * t.width);
                 ++x)
                peak = std::max<int>(peak, t.pixels[static_cast<std::size_t>(y) * t.width + x]);
        // 255 is the largest value of a byte. A solid stroke at this size reaches it somewhere,
        // while a cleared place would give 0.
        EXPECT_EQ(peak, 255) << "quad " << v / 6;
    }
    EXPECT_TRUE(world->log().Contains(engine::LogLevel::Warning, "glyph atlas is full"))
        << "not all eight fit even after the clear";
}

TEST_F(TextTest, AllDigitsOfASizeComeInWithItsFirstGlyphSoCountingDrawsNoNewOne) {
    label->fontSize = 40;
    // A letter, so the digits can only have come in along with it and not by being drawn.
    label->SetText("x");
    Build();
    const engine::Texture& pixels = *Overlay::Of(world->app()).atlas().texture();
    // The reference above stays on the live texture, so the number is copied now to compare with
    // later.
    const auto version = pixels.version;
    label->SetText("x 9,087,654,321");
    Build();
    // Only the space and the comma are new: their ink (none for the space) is all that changed.
    EXPECT_LE(pixels.version, version + 1);
    // Digits, commas and spaces in a new order: the text is laid out again, but its glyphs are
    // already in the atlas.
    label->SetText("x 1,234,567,890 0");
    Build();
    EXPECT_LE(pixels.version, version + 1) << "nothing new at all";
}
