/*
 * Drives a scrolling list with a scripted finger and checks where the rows end up, which of them
 * count a click and what is drawn. A gesture is queued on a new ScriptedPointer and plays out as
 * world->Frames steps the app at 60 frames a second, so a test scripts, runs enough frames, then
 * reads the offset, velocity, row rectangles or clicks. Screen y grows upward: dragging up raises
 * the offset and moves the rows up.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// A canvas of one pixel a unit on a 1000 x 1000 screen; a masked window 400 x 300 at
// (100, 100) holding a list of ten rows 100 high, 10 apart, each a button that counts clicks.
class ScrollViewTest : public testing::Test {
protected:
    ScrollViewTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            engine::Screen::SetSize(1000, 1000);
            GameObject& canvasObject = s.CreateGameObject("Canvas");
            canvasObject.AddComponent<engine::Canvas>().scaleMode =
                engine::Canvas::ScaleMode::ConstantPixelSize;
            GameObject& view = s.CreateGameObject("View", &canvasObject);
            auto& viewRect = view.AddComponent<RectTransform>();
            viewRect.SetAnchors({0, 0}, {0, 0});
            viewRect.pivot = {0, 0};
            viewRect.anchoredPosition = {100, 100};
            viewRect.sizeDelta = {400, 300};
            view.AddComponent<engine::Image>().color = {0, 0, 0, 0};
            view.AddComponent<engine::RectMask>();
            GameObject& list = s.CreateGameObject("List", &view);
            auto& listRect = list.AddComponent<RectTransform>();
            listRect.SetAnchors({0, 0}, {1, 1});
            // With the pivot on the top edge the list's top stays put while fitContentHeight makes
            // it taller, so the extra length hangs out below the window.
            listRect.pivot = {0.5f, 1};
            listRect.sizeDelta = {0, 0};
            auto& group = list.AddComponent<engine::LayoutGroup>();
            group.spacing = 10;
            group.fitContentHeight = true;
            for (int i = 0; i < 10; ++i) {
                GameObject& row = s.CreateGameObject("Row" + std::to_string(i), &list);
                row.AddComponent<RectTransform>();
                row.AddComponent<engine::Image>();
                row.AddComponent<engine::LayoutElement>().preferredSize = {-1, 100};
                // The lambda refers to the scene's object, not to the loop's name for it, so it
                // stays good after the pass ends. The handler asks SwallowsClick itself, so that a
                // click ending a drag is not counted.
                row.AddComponent<engine::EventTrigger>().Add(
                    engine::EventTriggerType::PointerClick,
                    [this, &row](const engine::PointerEventData&) {
                        if (!engine::ScrollView::SwallowsClick(row)) ++clicks[row.name()];
                    });
                rows[i] = &row;
            }
            scroll = &view.AddComponent<engine::ScrollView>();
            scroll->content = &listRect;
            this->list = &list;
        });
        engine::InstallPointerSystems(world->app());
        engine::Input::Of(world->app()).SetPointerSource(finger);
        // Tests read row rectangles straight away, so the list must be laid out before they start.
        world->Frames(2, 1.0 / 60);
    }

    // A fresh finger for each gesture, so it starts with the next frame.
    engine::ScriptedPointer& Finger() {
        // Both the member and Input get the new pointer, so steps left over from an earlier
        // gesture cannot mix with the next one. The caller chains its gesture on the returned
        // reference, then runs frames.
        finger = std::make_shared<engine::ScriptedPointer>();
        engine::Input::Of(world->app()).SetPointerSource(finger);
        return *finger;
    }
    Rect RowOnScreen(int i) { return rows[i]->GetComponent<RectTransform>()->ScreenRect(); }

    std::unique_ptr<TestWorld> world;
    std::shared_ptr<engine::ScriptedPointer> finger = std::make_shared<engine::ScriptedPointer>();
    engine::ScrollView* scroll = nullptr;
    GameObject* list = nullptr;
    GameObject* rows[10] = {};
    std::map<std::string, int> clicks;
};

TEST_F(ScrollViewTest, AListLongerThanItsWindowScrollsFromItsTopToItsEndAndNoFurther) {
    // Ten rows of 100, nine gaps of 10: 1090 high in a window of 300.
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 790);
    EXPECT_FLOAT_EQ(RowOnScreen(0).yMax(), 400) << "the first row at the window's top";
    auto* canvas = world->app().FindObjectsOfType<engine::Canvas>().front();
    const std::uint64_t before = canvas->layoutPasses();

    // A finger dragging up 200 pixels pulls the list up 200 units.
    Finger().Press({300, 150}).DragTo({300, 350}, 0.3).Wait(0.2).Release();
    // 40 frames are 0.67 s, enough for the 0.5 s gesture. Holding still for 0.2 s before the
    // release lets the finger's speed die away, so no glide is added to the 200.
    world->Frames(40, 1.0 / 60);
    EXPECT_NEAR(scroll->offset(), 200, 2);
    EXPECT_NEAR(RowOnScreen(0).yMax(), 600, 2);
    canvas->UpdateLayout();
    EXPECT_EQ(canvas->layoutPasses(), before) << "scrolling lays nothing out again";

    // A long fling stops at the list's end.
    Finger().Press({300, 120}).DragTo({300, 390}, 0.05).Release();
    // 270 pixels in 0.05 s is 5400 a second. The drag takes the offset from 200 to about 470; the
    // glide has to cover the other 320 and be stopped at 790.
    world->Frames(200, 1.0 / 60);
    EXPECT_FLOAT_EQ(scroll->offset(), 790);
    // The list's foot is at 400 + 790 - 1090 = 100.
    EXPECT_FLOAT_EQ(RowOnScreen(9).yMin(), 100) << "the last row at the window's foot";
    EXPECT_EQ(scroll->velocity(), 0);
    Finger().Press({300, 390}).DragTo({300, 100}, 0.05).Release();
    world->Frames(200, 1.0 / 60);
    EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAfterTheFingerLiftsAndSlowsToAStop) {
    Finger().Press({300, 150}).DragTo({300, 250}, 0.1).Release();
    // Seven frames are 0.117 s, just past the 0.1 s drag, so the offset read next is the one at
    // about the moment of lifting.
    world->Frames(7, 1.0 / 60);
    const float lifted = scroll->offset();
    EXPECT_GT(scroll->velocity(), 0) << "still moving once the finger is up";
    world->Frames(30, 1.0 / 60);
    EXPECT_GT(scroll->offset(), lifted + 20);
    world->Frames(300, 1.0 / 60);
    // Exactly zero: the glide has to end, not just become too slow to see.
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_LT(scroll->offset(), 790) << "a short flick does not run to the end";
}

TEST_F(ScrollViewTest, ATapClicksItsRowButADragThatEndsOnARowDoesNot) {
    const Vector2 first = RowOnScreen(0).center();
    Finger().Tap(first, 0.05);
    world->Frames(10, 1.0 / 60);
    EXPECT_EQ(clicks["Row0"], 1);
    // Pressed on row 1 and dragged with it: the list moved, row 1 stayed under the finger.
    const Vector2 second = RowOnScreen(1).center();
    // Row 1 spans y 190..290, so the press is at 240 and the release at 320. By then the row has
    // moved up with the finger to about 270..370 and is still under it.
    Finger().Press(second).DragTo(second + Vector2{0, 80}, 0.2).Release();
    world->Frames(30, 1.0 / 60);
    EXPECT_EQ(clicks["Row1"], 0) << "the drag scrolled; it bought nothing";
}

TEST_F(ScrollViewTest, TheMaskCutsRowsToTheWindowInDrawingAndForThePointer) {
    // Row 3 lies 330..430 below the window's top: under the window's foot (y 100).
    const Rect third = RowOnScreen(3);
    ASSERT_LT(third.yMax(), 100.0f);
    // Row 3 is at y -30..70, so its centre (300, 20) is on the screen but outside the window. The
    // tap therefore tests the mask and not the screen's edge.
    Finger().Tap(third.center(), 0.05);
    world->Frames(10, 1.0 / 60);
    EXPECT_EQ(clicks["Row3"], 0) << "a row cut away by the mask takes no tap";

    const engine::OverlayBatch& batch = engine::Overlay::Of(world->app()).Build();
    float lowest = 1e9f, highest = -1e9f;
    for (const engine::OverlayVertex& v : batch.vertices) {
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
    }
    // Row 2 spans y 80..180 and crosses the window's foot. The bounds come from the vertices
    // themselves, so its quad must already be cut at 100 in the batch.
    EXPECT_GE(lowest, 100.0f) << "nothing drawn below the window";
    EXPECT_LE(highest, 400.0f) << "nothing drawn above it";
}

}  // namespace
