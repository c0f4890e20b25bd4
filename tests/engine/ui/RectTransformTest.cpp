/*
 * Checks how canvases turn a screen size into a scale factor and how rect transforms turn anchors,
 * pivot, offset and size into a screen rectangle. The layout tests set the screen, build a canvas
 * with one or two elements below it and read the result in pixels. Expected positions are written
 * in canvas units and multiplied by the canvas scale before the comparison. The last test goes the
 * other way, from a screen point back to an element's position.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

struct Layout {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Canvas units for the upright phone (scale 1: 1080 x 1920) and for a 1280 x 720 window,
// where matching half-way gives a scale of exactly 2/3 and a canvas of 1920 x 1080 units.
struct Expected {
    Rect phone, window;  // in canvas units
};

// Both names go into the failure message, since one table row is checked on two screens. The
// tolerance covers rounding by the scale of 2/3.
void ExpectNear(const Rect& actual, const Rect& expected, const char* what, const char* screen) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what << " on " << screen;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what << " on " << screen;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what << " on " << screen;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what << " on " << screen;
}

// Scaling position and size alike is enough because canvas and screen share their lower left
// corner as origin.
Rect Scaled(const Rect& r, float s) {
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace

TEST(RectTransform, AnchorsPivotAndSizePlaceAnElementOnAPhoneAndInAWindow) {
    // Take the bar on the phone: its anchors span the full 1080, and a sizeDelta of -40 leaves
    // 1040, centred on 540, so it starts at 20. Both vertical anchors are at the top, so 150 is
    // the full height, and a pivot of 1 hangs it from 1920, starting at 1770. In the window, 1920
    // - 40 gives 1880 and 1080 - 150 gives 930.
    const std::pair<Layout, Expected> cases[] = {
        {{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {{440, 910, 200, 100}, {860, 490, 200, 100}}},
        {{"top left corner, inset", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 120}},
         {{20, 1780, 300, 120}, {20, 940, 300, 120}}},
        {{"a bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 150}},
         {{20, 1770, 1040, 150}, {20, 930, 1880, 150}}},
        {{"bottom right corner, inset", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}},
         {{970, 10, 100, 100}, {1810, 10, 100, 100}}},
        {{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
         {{50, 100, 980, 1720}, {50, 100, 1820, 880}}},
        {{"pivot off centre moves the rectangle, not the point",
          {0.5f, 0.5f},
          {0.5f, 0.5f},
          {0, 0},
          {10, 0},
          {200, 100}},
         {{550, 960, 200, 100}, {970, 540, 200, 100}}},
    };
    for (const auto& [layout, expected] : cases) {
        for (const bool phone : {true, false}) {
            RectTransform* rect = nullptr;
            // The binding is captured through an initializer because structured bindings cannot be
            // captured by name before C++20.
            TestWorld world([&, &layout = layout](engine::Scene& s) {
                // The screen belongs to the running application: set it once there is one.
                engine::Screen::SetSize(phone ? 1080 : 1280, phone ? 1920 : 720);
                auto& canvas = s.CreateGameObject("Canvas");
                // The canvas keeps its default settings, and the expected values depend on them: a
                // reference of 1080 x 1920, matched half-way between width and height.
                canvas.AddComponent<Canvas>();
                rect = &s.CreateGameObject("Element", &canvas).AddComponent<RectTransform>();
                rect->anchorMin = layout.anchorMin;
                rect->anchorMax = layout.anchorMax;
                rect->pivot = layout.pivot;
                rect->anchoredPosition = layout.anchoredPosition;
                rect->sizeDelta = layout.sizeDelta;
            });
            const float scale = phone ? 1.0f : 2.0f / 3.0f;
            // ScreenRect answers in pixels: the centred element's x of 860 units becomes about
            // 573.3 in the window.
            ExpectNear(rect->ScreenRect(), Scaled(phone ? expected.phone : expected.window, scale),
                       layout.what, phone ? "the phone" : "the window");
        }
    }
}

TEST(Canvas, TheScaleFactorFollowsTheScreenAsTheCanvasAsks) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        int width, height;
        float scale;
    };
    // Match 0 uses the width ratio, 1280 / 1080, and match 1 the height ratio, 720 / 1920.
    // Half-way is their geometric mean, the square root of 1.185 * 0.375, which is 2/3; a plain
    // average would give 0.78. A match of 7 counts as 1.
    const Case cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1080, 1920, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 540, 960, 0.5f},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 1280, 720, 1280.0f / 1080},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 1280, 720, 720.0f / 1920},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 1280, 720, 2.0f / 3},
        {Canvas::ScaleMode::ScaleWithScreenSize, 7, 1280, 720, 720.0f / 1920},  // clamped
        {Canvas::ScaleMode::ConstantPixelSize, 0.5f, 1280, 720, 2},
    };
    engine::Application app;
    app.scenes().AddScene("S", [](engine::Scene&) {});
    app.scenes().LoadScene(0);
    Canvas& canvas = app.scenes().GetActiveScene()->CreateGameObject("C").AddComponent<Canvas>();
    // Applies only to the constant pixel size row; the other rows must ignore it.
    canvas.scaleFactor = 2;
    // One canvas serves all rows, so a scale kept from an earlier screen size or mode would fail
    // here.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        // The size is in canvas units: 1280 pixels at a scale of 2/3 are 1920 units, and
        // multiplying back gives the screen width.
        EXPECT_NEAR(canvas.size().x * canvas.ScaleFactor(), c.width, 1e-2f);
    }
}

TEST(RectTransform, LocalScalesShrinkChildrenAboutTheirParentsPivot) {
    RectTransform* child = nullptr;
    TestWorld world([&](engine::Scene& s) {
        engine::Screen::SetSize(1080, 1920);
        auto& canvas = s.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& parent = s.CreateGameObject("Indicator", &canvas);
        auto& parentRect = parent.AddComponent<RectTransform>();
        parentRect.sizeDelta = {200, 200};  // centred at (540, 960)
        parent.transform().SetLocalScale({0.5f, 0.5f, 1});
        auto& fill = s.CreateGameObject("Fill", &parent);
        child = &fill.AddComponent<RectTransform>();
        // Stretched anchors with a zero sizeDelta make the child exactly as large as its parent,
        // 200 x 200.
        child->SetAnchors({0, 0}, {1, 1});
        child->sizeDelta = {0, 0};
    });
    // Unscaled, the fill would span 440 to 640 and 860 to 1060. Halving about the parent's pivot
    // at (540, 960) gives 490 to 590 and 910 to 1010, and the pivot itself stays where it was.
    ExpectNear(child->ScreenRect(), {490, 910, 100, 100}, "half-size fill", "the phone");
    EXPECT_EQ(child->position(), (Vector2{540, 960}));
}

TEST(RectTransform, SetPositionPutsThePivotOnTheScreenPointWhateverItsParents) {
    RectTransform* label = nullptr;
    TestWorld world([&](engine::Scene& s) {
        engine::Screen::SetSize(1280, 720);
        auto& canvas = s.CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& panel = s.CreateGameObject("Panel", &canvas);
        auto& panelRect = panel.AddComponent<RectTransform>();
        panelRect.SetAnchors({0, 0}, {0, 0});
        panelRect.anchoredPosition = {300, 200};
        // Together with the canvas scale of 2/3, one unit of the label covers 4/3 pixels.
        // SetPosition has to undo both: moving the label by 640 pixels takes 480 units.
        panel.transform().SetLocalScale({2, 2, 1});
        label = &s.CreateGameObject("Label", &panel).AddComponent<RectTransform>();
        // A corner anchor and an uneven pivot make sure that a forgotten anchor or pivot term
        // moves the result.
        label->SetAnchors({1, 1}, {1, 1});
        label->pivot = {0.2f, 0.8f};
    });
    // The points are applied one after another to the same label, so each must replace the
    // previous position instead of adding to it.
    for (const Vector2 p : {Vector2{0, 0}, Vector2{640, 360}, Vector2{1279.5f, 12.25f}}) {
        label->SetPosition(p);
        EXPECT_NEAR(label->position().x, p.x, 1e-3f);
        EXPECT_NEAR(label->position().y, p.y, 1e-3f);
    }
}
