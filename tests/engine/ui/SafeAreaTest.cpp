/*
 * Checks that the margins given to Screen reach the objects hanging from a SafeArea. A test
 * changes Screen's static size or insets, or a flag on the SafeArea, then runs
 * Canvas::UpdateLayout and compares ScreenRect values in pixels, with y counted from the bottom.
 * UpdateLayout has to come between a change and a look at ScreenRect, while Screen::safeArea
 * answers straight after the setters.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "tests/support/TestWorld.h"

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::SafeArea;
using engine::Screen;
using engine::ScreenInsets;
using testing_support::TestWorld;

namespace {

// The checks are not fatal, so one wrong side still lets the others report. A failure points into
// this helper, so the caller's label tells which rectangle was wrong.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.05f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.05f) << what;
}

// The first phone the game is made for: 390 x 844 CSS pixels at a ratio of 3, a notch of 47
// and a home indicator of 34 CSS pixels; the interface designed at 1080 x 1920.
class SafeAreaTest : public testing::Test {
protected:
    SafeAreaTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            Screen::SetSize(1170, 2532);
            auto& object = s.CreateGameObject("Canvas");
            canvas = &object.AddComponent<Canvas>();
            auto& safeObject = s.CreateGameObject("Safe", &object);
            safeRect = &safeObject.AddComponent<RectTransform>();
            safe = &safeObject.AddComponent<SafeArea>();
            // A bar along the bottom of the safe area, laid out by a row.
            auto& barObject = s.CreateGameObject("Bar", &safeObject);
            bar = &barObject.AddComponent<RectTransform>();
            // Stretched over the parent's width and pinned to its bottom edge. A width delta of 0
            // makes the bar as wide as the safe area, and the pivot at its foot makes the 150
            // units grow upward.
            bar->SetAnchors({0, 0}, {1, 0});
            bar->pivot = {0.5f, 0};
            bar->sizeDelta = {0, 150};
            barObject.AddComponent<engine::LayoutGroup>().axis = engine::LayoutAxis::Horizontal;
            auto& button = s.CreateGameObject("Button", &barObject);
            buttonRect = &button.AddComponent<RectTransform>();
            button.AddComponent<engine::LayoutElement>().flexibleSize = {1, -1};
        });
    }

    std::unique_ptr<TestWorld> world;
    Canvas* canvas = nullptr;
    RectTransform* safeRect = nullptr;
    SafeArea* safe = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* buttonRect = nullptr;
};

}  // namespace

TEST_F(SafeAreaTest, ADesktopHasNoUnsafeMarginsAndTheSafeAreaIsTheWholeScreen) {
    EXPECT_EQ(Screen::safeAreaInsets(), ScreenInsets{});
    ExpectRect(Screen::safeArea(), {0, 0, 1170, 2532}, "the screen");
    canvas->UpdateLayout();
    ExpectRect(safeRect->ScreenRect(), {0, 0, 1170, 2532}, "the safe object");
}

TEST_F(SafeAreaTest, WhatHangsFromASafeAreaStaysOffTheNotchAndTheHomeIndicator) {
    // The order is left, right, top, bottom: 141 pixels off the top and 102 off the bottom, which
    // leaves 2532 - 243 = 2289 of height starting at y 102.
    Screen::SetSafeAreaInsets({0, 0, 47 * 3, 34 * 3});
    ExpectRect(Screen::safeArea(), {0, 102, 1170, 2532 - 141 - 102}, "the screen's safe area");
    const float scale = canvas->ScaleFactor();
    ExpectRect(canvas->SafeRect(), {0, 102 / scale, 1170 / scale, (2532 - 243) / scale},
               "in canvas units");

    canvas->UpdateLayout();
    ExpectRect(safeRect->ScreenRect(), Screen::safeArea(), "the safe object");
    ExpectRect(buttonRect->ScreenRect(), {0, 102, 1170, 150 * scale},
               "the bar's button, above the home indicator");

    // Turned: the margins move to the sides; the layout follows without being told.
    const auto passes = canvas->layoutPasses();
    Screen::SetSize(2532, 1170);
    Screen::SetSafeAreaInsets({141, 141, 0, 63});
    canvas->UpdateLayout();
    // Two setters were called, yet one pass is expected: the changes wait for UpdateLayout and are
    // taken in together.
    EXPECT_EQ(canvas->layoutPasses(), passes + 1);
    ExpectRect(buttonRect->ScreenRect(), {141, 63, 2532 - 282, 150 * canvas->ScaleFactor()},
               "turned");

    // A background lets its bottom edge out under the home indicator.
    safe->keepBottom = false;
    canvas->UpdateLayout();
    // y drops from 63 to 0 and the height grows from 1107 to 1170; the side margins of 141 stay.
    ExpectRect(safeRect->ScreenRect(), {141, 0, 2532 - 282, 1170}, "bottom let out");
}

TEST_F(SafeAreaTest, MarginsLargerThanTheScreenLeaveAnEmptyAreaNotANegativeOne) {
    Screen::SetSafeAreaInsets({-5, 10, 2000, 1000});
    const Rect area = Screen::safeArea();
    EXPECT_EQ(area.x, 0) << "a negative margin is none";
    // The -5 counts as 0, so the width is 1170 - 10. The height would be 2532 - 3000 = -468 and is
    // held at 0.
    EXPECT_EQ(area.width, 1160);
    EXPECT_EQ(area.height, 0);
}
