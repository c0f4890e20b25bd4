/*
 * Lays out a label on a canvas and checks where its lines break, how best fit shrinks it and which
 * sizes it reports to a layout. A test sets up the rectangle and the label, then calls DrawnLines,
 * directly or through GlyphsPerLine, which builds the overlay and sorts the drawn quads back into
 * lines. What the label says about itself, such as lineCount and fits, is read after that build.
 * Most rectangle widths are derived from WidthOf, so the expected breaks do not rest on fixed
 * glyph widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
using engine::RectTransform;
using engine::Text;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// A label at 40 units on a 1000 x 1000 screen, its rectangle's lower left corner at (100, 100),
// and a second label that measures words the way the first one sets them.
class TextWrapTest : public testing::Test {
protected:
    TextWrapTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            engine::Screen::SetSize(1000, 1000);
            auto& object = s.CreateGameObject("Canvas");
            canvas = &object.AddComponent<Canvas>();
            canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            auto& labelObject = s.CreateGameObject("Label", &object);
            rect = &labelObject.AddComponent<RectTransform>();
            rect->SetAnchors({0, 0}, {0, 0});
            // With anchors and pivot at the lower left, the left edge stays at x = 100 when a test
            // changes sizeDelta.x, so the right edge is 100 plus the width.
            rect->pivot = {0, 0};
            rect->anchoredPosition = {100, 100};
            rect->sizeDelta = {400, 300};
            label = &labelObject.AddComponent<Text>();
            label->fontSize = 40;
            label->wrap = true;
            // The ruler is not placed under the canvas object: DrawnLines counts each quad of the
            // batch, so the ruler's text must stay out of it.
            auto& rulerObject = s.CreateGameObject("Ruler");
            ruler = &rulerObject.AddComponent<Text>();
            ruler->fontSize = 40;
        });
    }

    // Measures at font size 40 and the canvas's scale, so the result matches the label only while
    // the label has that size too. Each call replaces the ruler's text.
    float WidthOf(const std::string& text) {
        ruler->SetText(text);
        return ruler->PreferredWidth(Overlay::Of(world->app()).atlas(), canvas->ScaleFactor());
    }

    // The visible glyphs of each drawn line, top first, with the line's drawn extent.
    struct Line {
        int glyphs = 0;
        // The inverted start values let the first glyph set both ends; a line without glyphs keeps
        // them.
        float minX = 1e9f, maxX = -1e9f;
    };
    // Each visible glyph is six vertices, with v at its left edge and v + 2 at the opposite
    // corner. Spaces add none: "Buy the big" counts 9. An empty batch gives no lines.
    std::vector<Line> DrawnLines() {
        const auto& batch = Overlay::Of(world->app()).Build();
        // The pitch follows the set font size, not the shown one, so lines are told apart reliably
        // when the text is drawn at its full size. The best-fit test reads just the horizontal
        // extents.
        const float lineHeight = label->fontSize * 1.164f * canvas->ScaleFactor();
        float top = -1e9f;
        for (std::size_t v = 0; v < batch.vertices.size(); v += 6)
            top = std::max(top, (batch.vertices[v].y + batch.vertices[v + 2].y) / 2);
        std::vector<Line> lines;
        for (std::size_t v = 0; v < batch.vertices.size(); v += 6) {
            const float middle = (batch.vertices[v].y + batch.vertices[v + 2].y) / 2;
            const auto index = static_cast<std::size_t>(std::lround((top - middle) / lineHeight));
            if (lines.size() <= index) lines.resize(index + 1);
            lines[index].glyphs += 1;
            lines[index].minX = std::min(lines[index].minX, batch.vertices[v].x);
            lines[index].maxX = std::max(lines[index].maxX, batch.vertices[v + 2].x);
        }
        return lines;
    }

    std::vector<int> GlyphsPerLine() {
        std::vector<int> counts;
        for (const Line& l : DrawnLines()) counts.push_back(l.glyphs);
        return counts;
    }

    std::unique_ptr<TestWorld> world;
    // These point into the scene that world holds, so they are usable only while it lives.
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
    Text* ruler = nullptr;
};

}  // namespace

TEST_F(TextWrapTest, LinesBreakAtTheLastWordThatFitsMeasuredByGlyphAdvances) {
    struct Case {
        const char* what;
        std::string text;
        std::string firstLine;  // what must just fit on the first line
        std::vector<int> glyphsPerLine;
    };
    // The strings are split after \x97 because a hex escape swallows every hex digit that follows
    // it: the 2 of "2 profit" would become part of the escape.
    const Case cases[] = {
        {"words move to the next line whole", "Buy the big excavator", "Buy the big", {9, 9}},
        {"a multiplication sign is one glyph of its width, not two bytes",
         "\xC3\x97"
         "2 profit \xC3\x97"
         "5 gain",
         "\xC3\x97"
         "2 profit",
         {8, 6}},
        {"umlauts measure as the letters they are",
         "F\xC3\xBC"
         "r B\xC3\xA4ume und Gr\xC3\xBCn",
         "F\xC3\xBC"
         "r B\xC3\xA4ume",
         {8, 7}},
        {"a newline still breaks", "Gems\nGold", "Gems", {4, 4}},
    };
    for (const Case& c : cases) {
        // Room for the first line and a little, never for its next word.
        rect->sizeDelta.x = WidthOf(c.firstLine) + 2;
        label->SetText(c.text);
        // Counts leave out spaces: the sign, the 2 and "profit" make 8, the sign, the 5 and "gain"
        // make 6.
        EXPECT_EQ(GlyphsPerLine(), c.glyphsPerLine) << c.what;
        EXPECT_EQ(label->lineCount(), static_cast<int>(c.glyphsPerLine.size())) << c.what;
        EXPECT_TRUE(label->fits()) << c.what;
        for (const Line& line : DrawnLines())
            EXPECT_LE(line.maxX, 100 + rect->sizeDelta.x + 0.5f) << c.what;
    }
}

TEST_F(TextWrapTest, AWordIsBrokenOnlyWhenItAloneIsWiderThanTheLine) {
    const std::string word = "Superexcavator";  // 14 glyphs
    // Nine of the word's letters fit, which leaves 14 - 9 = 5 for the last line.
    rect->sizeDelta.x = WidthOf("Superexca") + 2;
    label->SetText("a " + word);
    const std::vector<Line> lines = DrawnLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].glyphs, 1) << "the long word starts a line of its own";
    EXPECT_EQ(lines[1].glyphs, 9) << "as much of it as fits";
    EXPECT_EQ(lines[2].glyphs, 5);
    for (const Line& line : lines) EXPECT_LE(line.maxX, 100 + rect->sizeDelta.x + 0.5f);

    // A line narrower than one glyph still shows each glyph, one a line.
    rect->sizeDelta.x = 5;
    label->SetText("abc");
    EXPECT_EQ(GlyphsPerLine(), (std::vector<int>{1, 1, 1}));
    // Three lines take about 140 of the 300 units of height, so it is the width that does not fit.
    EXPECT_FALSE(label->fits());
}

TEST_F(TextWrapTest, WithoutWrapALineRunsPastItsRectangleAndSaysSo) {
    label->wrap = false;
    rect->sizeDelta.x = WidthOf("Buy the") + 2;
    label->SetText("Buy the big excavator");
    // 3 + 3 + 3 + 9 letters, all on one line.
    EXPECT_EQ(GlyphsPerLine(), (std::vector<int>{18}));
    EXPECT_FALSE(label->fits());
    EXPECT_EQ(label->shownFontSize(), 40);
}

TEST_F(TextWrapTest, BestFitShrinksTheTextUntilItFitsButNeverUnderItsMinimum) {
    label->bestFit = true;
    label->fontSize = 60;
    const std::string text = "The tank is empty: fill it to keep the machines running";
    struct Case {
        const char* what;
        float canvasScale;
        int minFontSize;
        bool wrap;
        bool fits;
    };
    const Case cases[] = {
        {"wrapped, it fits above the minimum", 1, 20, true, true},
        {"on a dense screen the same", 3, 20, true, true},
        {"on one line it shrinks further", 1, 10, false, true},
        {"a minimum too large: it stops there and does not fit", 1, 50, true, false},
    };
    for (const Case& c : cases) {
        canvas->scaleFactor = c.canvasScale;
        label->minFontSize = c.minFontSize;
        label->wrap = c.wrap;
        // At size 50 a line is 58.2 high, so 150 holds two lines (116.4) but not three (174.6);
        // that is why the last case cannot fit.
        rect->sizeDelta = {400, 150};
        label->SetText(text);
        const std::vector<Line> lines = DrawnLines();
        EXPECT_EQ(label->fits(), c.fits) << c.what;
        EXPECT_GE(label->shownFontSize(), c.minFontSize - 1e-3f) << c.what;
        EXPECT_LT(label->shownFontSize(), 60) << c.what;
        const engine::Rect box = rect->ScreenRect();
        if (c.fits) {
            EXPECT_LE(label->laidOutSize().x, box.width + 0.05f) << c.what;
            EXPECT_LE(label->laidOutSize().y, box.height + 0.05f) << c.what;
            for (const Line& line : lines) {
                // The allowance lets a glyph's quad begin up to 4 canvas units left of the box.
                EXPECT_GE(line.minX, box.x - 4 * c.canvasScale) << c.what;
                EXPECT_LE(line.maxX, box.xMax() + 0.5f) << c.what;
            }
            // One pixel size larger would not have fitted: it is the largest that does.
            label->minFontSize = label->fontSize =
                static_cast<int>(std::floor(label->shownFontSize() + 1 / c.canvasScale + 0.999f));
            // Minimum and full size are equal now, so best fit has nothing smaller to fall back
            // to. A shown size of 27 at scale 1 gives floor(27 + 1 + 0.999) = 28; 27.333 at scale
            // 3 gives floor(28.665) = 28.
            label->SetText(text);
            // Called for the build alone, so that fits speaks of the new size.
            DrawnLines();
            EXPECT_FALSE(label->fits()) << c.what << ": a size up";
            // The next case starts from 60 again; its minimum is set at the top of the loop.
            label->fontSize = 60;
        } else {
            EXPECT_EQ(label->shownFontSize(), 50) << c.what;
        }
    }
}

TEST_F(TextWrapTest, ATextAsksALayoutForItsLinesAtTheWidthItIsGiven) {
    auto& atlas = Overlay::Of(world->app()).atlas();
    label->SetText("Buy the big excavator");
    const float whole = label->PreferredWidth(atlas, 1);
    EXPECT_NEAR(whole, WidthOf("Buy the big excavator"), 1e-3f);
    EXPECT_NEAR(label->MinWidth(atlas, 1), WidthOf("excavator"), 1e-3f) << "its longest word";
    const float oneLine = label->PreferredHeight(atlas, 1, whole);
    EXPECT_NEAR(oneLine, 40 * 1.164f, 0.5f);
    EXPECT_NEAR(label->PreferredHeight(atlas, 1, whole / 2 + 20) - oneLine, 40 * 1.164f, 0.5f)
        << "two lines";
    EXPECT_EQ(label->MinHeight(atlas, 1, whole), oneLine) << "it cannot shrink";

    label->bestFit = true;
    label->minFontSize = 20;
    // The minimum size 20 is half of 40, so the longest word needs about half its width.
    EXPECT_NEAR(label->MinWidth(atlas, 1), WidthOf("excavator") / 2, 1) << "at its minimum size";
    EXPECT_LT(label->MinHeight(atlas, 1, whole), oneLine / 2 + 0.5f);
    label->wrap = false;
    // Without wrap the line cannot break at a word, so the minimum covers the whole text and not
    // just "excavator".
    EXPECT_NEAR(label->MinWidth(atlas, 1), whole / 2, 1) << "its whole line at its minimum";
}
