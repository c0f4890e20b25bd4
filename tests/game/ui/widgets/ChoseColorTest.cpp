/*
 * Checks that ChoseColor paints its graphic with the palette entry of a given number and otherwise
 * leaves it alone. Each test builds its objects in the world's scene callback and keeps plain
 * pointers to them, which the scene owns and which stay valid while the world lives. The colour is
 * then read straight from the graphic after SetColor, with no frame in between.
 */
#include "game/ui/widgets/ChoseColor.h"

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using game::ChoseColor;
using testing_support::TestWorld;

namespace {

// Differs from every palette entry below, so an untouched graphic can be told from a painted one.
const Color kStart{0.1f, 0.2f, 0.3f, 0.4f};
const Color kAffordable{0, 1, 0, 1};
const Color kLocked{0.5f, 0.5f, 0.5f, 0.5f};
const Color kTooDear{1, 0, 0, 1};

}  // namespace

TEST(ChoseColor, PicksTheEntryOfThePaletteAndIgnoresNumbersOutsideIt) {
    struct Case {
        int colorId;
        Color after;  // from kStart
    };
    // The palette has three entries, so 0 to 2 pick one. 3 is the first number past the end, and
    // like -1 and 1000 it must leave the colour as it was.
    const Case cases[] = {{0, kAffordable}, {1, kLocked}, {2, kTooDear},
                          {3, kStart},      {-1, kStart}, {1000, kStart}};
    engine::Text* label = nullptr;
    engine::Image* image = nullptr;
    ChoseColor* onLabel = nullptr;
    ChoseColor* onImage = nullptr;
    TestWorld world([&](engine::Scene& s) {
        auto& price = s.CreateGameObject("Price");
        price.AddComponent<engine::RectTransform>();
        label = &price.AddComponent<engine::Text>();
        onLabel = &price.AddComponent<ChoseColor>();
        // The same component serves a text here and an image below, so both kinds of graphic run
        // through every case.
        onLabel->graphic = label;
        onLabel->colors = {kAffordable, kLocked, kTooDear};
        auto& button = s.CreateGameObject("BuyButton");
        button.AddComponent<engine::RectTransform>();
        image = &button.AddComponent<engine::Image>();
        onImage = &button.AddComponent<ChoseColor>();
        onImage->graphic = image;
        onImage->colors = onLabel->colors;
    });
    for (const Case& c : cases) {
        // Put back before each case; otherwise an ignored number would show the colour of the case
        // before it.
        label->color = kStart;
        image->color = kStart;
        onLabel->SetColor(c.colorId);
        onImage->SetColor(c.colorId);
        EXPECT_EQ(label->color, c.after) << "colour " << c.colorId;
        EXPECT_EQ(image->color, c.after) << "colour " << c.colorId;
    }
}

TEST(ChoseColor, AnEmptyPaletteOrAMissingGraphicChangesNothingQuietly) {
    engine::Image* image = nullptr;
    ChoseColor* empty = nullptr;
    ChoseColor* orphan = nullptr;
    TestWorld world([&](engine::Scene& s) {
        auto& button = s.CreateGameObject("BuyButton");
        button.AddComponent<engine::RectTransform>();
        image = &button.AddComponent<engine::Image>();
        image->color = kStart;
        empty = &button.AddComponent<ChoseColor>();
        empty->graphic = image;
        // Each of the two lacks one half: the first has a graphic but no palette, this one a
        // palette but no graphic.
        orphan = &s.CreateGameObject("Orphan").AddComponent<ChoseColor>();
        orphan->colors = {kTooDear};
    });
    empty->SetColor(0);
    orphan->SetColor(0);
    EXPECT_EQ(image->color, kStart);
    EXPECT_TRUE(world.log().Lines().empty());
}

TEST(ChoseColor, ACopyRecoloursItsOwnGraphic) {
    engine::Image* image = nullptr;
    ChoseColor* chose = nullptr;
    TestWorld world([&](engine::Scene& s) {
        auto& panel = s.CreateGameObject("Panel");
        panel.AddComponent<engine::RectTransform>();
        auto& button = s.CreateGameObject("BuyButton", &panel);
        button.AddComponent<engine::RectTransform>();
        image = &button.AddComponent<engine::Image>();
        image->color = kStart;
        // The component sits on the panel and points at the button below it, so the graphic is
        // part of the tree that gets copied.
        chose = &panel.AddComponent<ChoseColor>();
        chose->graphic = image;
        chose->colors = {kAffordable, kTooDear};
    });
    engine::GameObject& copy = engine::Instantiate(chose->gameObject(), nullptr);
    auto* copied = copy.GetComponent<ChoseColor>();
    ASSERT_NE(copied, nullptr);
    // This may come before the null check, since a missing graphic is ignored, as the test above
    // shows.
    copied->SetColor(1);
    ASSERT_NE(copied->graphic.get(), nullptr);
    // The reference has to be turned to the copied button. If it still pointed at the original,
    // the copy would recolour the wrong panel.
    EXPECT_NE(copied->graphic.get(), image);
    EXPECT_EQ(copied->graphic->color, kTooDear);
    EXPECT_EQ(image->color, kStart);
}
