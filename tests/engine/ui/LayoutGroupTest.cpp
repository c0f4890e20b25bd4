/*
 * Checks how a layout group places and sizes its children, and when the canvas does that work
 * again. The fixture builds one canvas with one group, called the sheet, and its helpers add
 * children that ask for sizes through a layout element or a label. BoxOf brings the layout up to
 * date and measures from the sheet's top left corner, so expected boxes read like a drawing. One
 * test runs a table of settings through the same group; the others cover skipped children, nested
 * groups, wrapped labels, removed children and the count of layout passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

using engine::Canvas;
using engine::GameObject;
using engine::LayoutAxis;
using engine::LayoutElement;
using engine::LayoutGroup;
using engine::Rect;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// A rectangle as a sheet is read: from the group's top left corner, y down.
struct Box {
    float left, top, width, height;
};

// A screen of 1000 x 1000 pixels, a canvas of one pixel per unit, and a group whose lower left
// corner sits at the screen's.
class LayoutGroupTest : public testing::Test {
protected:
    LayoutGroupTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            // The screen size is shared static state and one test below changes it, so it is set
            // again for each test.
            engine::Screen::SetSize(1000, 1000);
            scene = &s;
            GameObject& object = s.CreateGameObject("Canvas");
            canvas = &object.AddComponent<Canvas>();
            canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            group = &AddGroup(object, "Sheet", {300, 200});
        });
    }

    LayoutGroup& AddGroup(GameObject& parent, const char* name, Vector2 size) {
        GameObject& object = scene->CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot in the lower left corner, sizeDelta is the plain size and the
        // group grows up and to the right.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        rect.sizeDelta = size;
        return object.AddComponent<LayoutGroup>();
    }

    // A child asking for `min` and `preferred` (x, y; -1 unset) and a flexible share.
    LayoutElement& AddChild(GameObject& parent, Vector2 min, Vector2 preferred,
                            Vector2 flexible = {-1, -1}) {
        GameObject& object = scene->CreateGameObject("Child", &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.pivot = {0.3f, 0.8f};  // any pivot: the group places the rectangle, not the pivot
        auto& element = object.AddComponent<LayoutElement>();
        element.minSize = min;
        element.preferredSize = preferred;
        element.flexibleSize = flexible;
        return element;
    }

    Text& AddLabel(GameObject& parent, const char* text) {
        GameObject& object = scene->CreateGameObject("Label", &parent);
        object.AddComponent<RectTransform>();
        Text& label = object.AddComponent<Text>();
        label.fontSize = 40;
        label.SetText(text);
        return label;
    }

    // Where a component's object lies, relative to the sheet's top left corner.
    Box BoxOf(const engine::Component& c) {
        // Comes first so that a change made just before is already in the rectangles read below.
        canvas->UpdateLayout();
        const Rect sheet = group->GetComponent<RectTransform>()->ScreenRect();
        const Rect r = c.GetComponent<RectTransform>()->ScreenRect();
        // Screen y runs up and a box's top runs down, so the top is the distance between the upper
        // edges. In a sheet from 0 to 200, a child from 92 to 142 has its top at 200 - 142 = 58.
        return {r.x - sheet.x, sheet.yMax() - r.yMax(), r.width, r.height};
    }

    std::unique_ptr<TestWorld> world;
    engine::Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;
};

void ExpectBox(const Box& actual, const Box& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 0.01f) << what << ": left";
    EXPECT_NEAR(actual.top, expected.top, 0.01f) << what << ": top";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << ": width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << ": height";
}

// What one child asks for; -1 in a component leaves that size unset.
struct ChildSpec {
    Vector2 min, preferred, flexible;
};

struct GroupCase {
    const char* what;
    LayoutAxis axis;
    float spacing;
    engine::LayoutPadding padding;
    TextAnchor alignment;
    // Fill lets a child take the size of its slot, where otherwise it keeps its preferred size;
    // expand shares out the room left over even among children with no flexible size.
    bool fillWidth, fillHeight, expandWidth, expandHeight;
    std::vector<ChildSpec> children;
    // One box for each child, in the same order.
    std::vector<Box> expected;  // in a group of 300 x 200
};

}  // namespace

TEST_F(LayoutGroupTest, AGroupPlacesAndSizesItsChildrenByTheirMinimumPreferredAndFlexibleSizes) {
    // An unset size leaves the choice to the group, as for the width of the column rows, which
    // becomes the full 300.
    constexpr Vector2 unset{-1, -1};
    const TextAnchor upperLeft = TextAnchor::UpperLeft;
    // Padding is left, right, top, bottom: 300 - 10 - 20 gives the width of 270. Expanding shares
    // 200 - 40 - 60 = 100 in halves, so 90 and 110. Flexible shares of 1 and 3 split 300 - 100 =
    // 200 into 50 and 150, so 100 and 200. Between minimums of 150 and preferred sizes of 450, a
    // width of 300 lies halfway, so each child gets half of its own difference: 100 + 50 and 50 +
    // 100.
    const GroupCase cases[] = {
        {"a column of rows, 18 apart, across the whole width",
         LayoutAxis::Vertical,
         18,
         {},
         upperLeft,
         true,
         true,
         false,
         false,
         {{unset, {100, 40}, unset}, {unset, {100, 50}, unset}},
         {{0, 0, 300, 40}, {0, 58, 300, 50}}},
        {"padding keeps the edges free",
         LayoutAxis::Vertical,
         0,
         {10, 20, 5, 0},
         upperLeft,
         true,
         true,
         false,
         false,
         {{unset, {100, 40}, unset}},
         {{10, 5, 270, 40}}},
        {"expanding shares the room left equally",
         LayoutAxis::Vertical,
         0,
         {},
         upperLeft,
         true,
         true,
         false,
         true,
         {{unset, {100, 40}, unset}, {unset, {100, 60}, unset}},
         {{0, 0, 300, 90}, {0, 90, 300, 110}}},
        {"flexible children share the room left in proportion",
         LayoutAxis::Horizontal,
         0,
         {},
         upperLeft,
         true,
         true,
         false,
         false,
         {{unset, {50, 10}, {1, -1}}, {unset, {50, 10}, {3, -1}}},
         {{0, 0, 100, 200}, {100, 0, 200, 200}}},
        {"minimums are kept when they do not fit: the row runs past its end",
         LayoutAxis::Horizontal,
         10,
         {},
         upperLeft,
         true,
         true,
         false,
         false,
         {{{200, 0}, {250, 0}, unset}, {{200, 0}, {250, 0}, {1, -1}}},
         {{0, 0, 200, 200}, {210, 0, 200, 200}}},
        {"between the minimums and the preferred sizes, in proportion",
         LayoutAxis::Horizontal,
         0,
         {},
         upperLeft,
         true,
         true,
         false,
         false,
         {{{100, 0}, {200, 0}, unset}, {{50, 0}, {250, 0}, unset}},
         {{0, 0, 150, 200}, {150, 0, 150, 200}}},
        {"without fill a child keeps its preferred size, placed by the alignment",
         LayoutAxis::Vertical,
         0,
         {},
         TextAnchor::MiddleCenter,
         false,
         true,
         false,
         false,
         {{unset, {100, 40}, unset}},
         {{100, 80, 100, 40}}},
        {"a column aligned lower right",
         LayoutAxis::Vertical,
         10,
         {},
         TextAnchor::LowerRight,
         false,
         true,
         false,
         false,
         {{unset, {50, 40}, unset}, {unset, {80, 40}, unset}},
         {{250, 110, 50, 40}, {220, 160, 80, 40}}},
        {"a slot wider than a child that does not fill: the child sits in it by the alignment",
         LayoutAxis::Horizontal,
         0,
         {},
         TextAnchor::UpperCenter,
         false,
         false,
         true,
         false,
         {{unset, {50, 30}, unset}, {unset, {50, 30}, unset}},
         {{50, 0, 50, 30}, {200, 0, 50, 30}}},
        {"across the axis a child never gets less than its minimum",
         LayoutAxis::Vertical,
         0,
         {},
         upperLeft,
         true,
         true,
         false,
         false,
         {{{400, 20}, {400, 20}, unset}},
         {{0, 0, 400, 20}}},
    };
    // Alignment places what is left: a centred child of 100 x 40 starts at (300 - 100) / 2 = 100
    // and (200 - 40) / 2 = 80. The lower right column is 40 + 10 + 40 = 90 high, so it starts at
    // 200 - 90 = 110. Two expanded slots are 150 wide, so a centred child of 50 sits 50 into its
    // slot, at 50 and at 150 + 50 = 200.
    for (const GroupCase& c : cases) {
        // The children of the case before are detached first. They are copied into a list because
        // SetParent changes the very children being walked.
        for (GameObject* child : [&] {
                 std::vector<GameObject*> list;
                 for (auto* t : group->transform().children()) list.push_back(&t->gameObject());
                 return list;
             }())
            child->transform().SetParent(nullptr);
        // One group serves every case, so each setting in the table is written again and nothing
        // carries over from the case before.
        group->axis = c.axis;
        group->spacing = c.spacing;
        group->padding = c.padding;
        group->childAlignment = c.alignment;
        group->childFillWidth = c.fillWidth;
        group->childFillHeight = c.fillHeight;
        group->childExpandWidth = c.expandWidth;
        group->childExpandHeight = c.expandHeight;
        std::vector<LayoutElement*> children;
        for (const ChildSpec& spec : c.children)
            children.push_back(
                &AddChild(group->gameObject(), spec.min, spec.preferred, spec.flexible));
        // Stops here on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(children.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectBox(BoxOf(*children[i]), c.expected[i],
                      std::string(c.what) + ", child " + std::to_string(i));
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenAreSkippedAndAnIgnoredChildKeepsItsOwnRectangle) {
    group->spacing = 10;
    LayoutElement& first = AddChild(group->gameObject(), {-1, -1}, {100, 40});
    LayoutElement& hidden = AddChild(group->gameObject(), {-1, -1}, {100, 40});
    LayoutElement& badge = AddChild(group->gameObject(), {-1, -1}, {100, 40});
    LayoutElement& last = AddChild(group->gameObject(), {-1, -1}, {100, 40});
    hidden.gameObject().SetActive(false);
    // Takes the badge out of the column: it uses no slot and no spacing, and its own anchors hold.
    badge.ignoreLayout = true;
    auto& badgeRect = *badge.GetComponent<RectTransform>();
    // Anchors and pivot in the upper right corner put the 20 x 20 badge at 300 - 20 = 280 from the
    // left and 0 from the top.
    badgeRect.SetAnchors({1, 1}, {1, 1});
    badgeRect.pivot = {1, 1};
    badgeRect.anchoredPosition = {0, 0};
    badgeRect.sizeDelta = {20, 20};

    ExpectBox(BoxOf(first), {0, 0, 300, 40}, "first");
    // 40 for the first child and 10 of spacing make 50; neither the hidden child nor the badge
    // adds to it.
    ExpectBox(BoxOf(last), {0, 50, 300, 40}, "last, straight after the first");
    ExpectBox(BoxOf(badge), {280, 0, 20, 20}, "the badge, in its corner");

    hidden.gameObject().SetActive(true);
    // The child shown again adds its 40 and another 10.
    ExpectBox(BoxOf(last), {0, 100, 300, 40}, "last, once the hidden one shows");
}

TEST_F(LayoutGroupTest, AColumnOfRowsIsSizedByItsLabels) {
    // A sheet: a column of rows 10 apart, each row a label that takes what the price leaves.
    group->spacing = 10;
    group->padding = {20, 20, 20, 20};
    struct Row {
        LayoutGroup* row;
        Text* label;
        LayoutElement* price;
    };
    std::vector<Row> rows;
    for (const char* name : {"Gold", "Dumper with a very long name that wraps"}) {
        LayoutGroup& row = AddGroup(group->gameObject(), "Row", {0, 0});
        row.axis = LayoutAxis::Horizontal;
        row.spacing = 8;
        Text& label = AddLabel(row.gameObject(), name);
        label.wrap = true;
        // The label has the one flexible width in the row, so it takes what is left: 260 - 80 - 8
        // = 172.
        label.gameObject().AddComponent<LayoutElement>().flexibleSize = {1, -1};
        LayoutElement& price = AddChild(row.gameObject(), {80, 60}, {80, 60});
        rows.push_back({&row, &label, &price});
    }
    engine::Overlay::Of(world->app()).Build();

    // About 46.6, less than the price's height of 60, so the price sets the height of a row whose
    // label has one line.
    const float lineHeight = 40 * 1.164f;
    // The sheet's padding of 20 on both sides leaves a row 300 - 40 = 260 wide.
    const Box first = BoxOf(*rows[0].row);
    ExpectBox(first, {20, 20, 260, 60}, "one line: the price is the tallest");
    ExpectBox(BoxOf(*rows[0].label), {20, 20, 260 - 88, 60}, "the label takes the rest");
    ExpectBox(BoxOf(*rows[0].price), {20 + 260 - 80, 20, 80, 60}, "the price at the end");
    const Box second = BoxOf(*rows[1].row);
    EXPECT_NEAR(second.top, 20 + 60 + 10, 0.01f);
    EXPECT_GT(rows[1].label->lineCount(), 2) << "the long name wraps in 172 units";
    // The height depends on the wrapping, and that on the width, so widths must be settled before
    // heights for this to hold.
    EXPECT_NEAR(second.height, rows[1].label->laidOutSize().y, 0.01f)
        << "the wrapped label sizes its row";
    EXPECT_GT(second.height, 2 * lineHeight);
    EXPECT_TRUE(rows[1].label->fits());
}

TEST_F(LayoutGroupTest, AGroupCanTakeItsPreferredSizeAndSizesANestedGroupAsAChild) {
    // The sheet gives up its height of 200 for the height its content asks for.
    group->fitContentHeight = true;
    group->spacing = 5;
    group->padding = {0, 0, 10, 10};
    AddChild(group->gameObject(), {-1, -1}, {-1, 30});
    // A group inside a group needs no layout element: its own preferred height, 4 + 20 + 2 + 20 +
    // 4 = 50, is what it asks of the sheet.
    LayoutGroup& inner = AddGroup(group->gameObject(), "Inner", {0, 0});
    inner.padding = {4, 4, 4, 4};
    inner.spacing = 2;
    AddChild(inner.gameObject(), {-1, -1}, {-1, 20});
    AddChild(inner.gameObject(), {-1, -1}, {-1, 20});
    canvas->UpdateLayout();
    const Rect sheet = group->GetComponent<RectTransform>()->ScreenRect();
    // 10 + 30 + 5 + 50 + 10 = 105.
    EXPECT_NEAR(sheet.height, 10 + 30 + 5 + (4 + 20 + 2 + 20 + 4) + 10, 0.01f);
    // The pivot is at the bottom, so the lower edge stays and the upper edge moves.
    EXPECT_NEAR(sheet.y, 0, 0.01f) << "grown from its pivot";
    // The top is the padding, the first child and the spacing: 10 + 30 + 5 = 45.
    ExpectBox(BoxOf(inner), {0, 45, 300, 50}, "the inner column");
}

TEST_F(LayoutGroupTest, LayoutRunsOnlyWhenSomethingItDependsOnChanged) {
    group->spacing = 10;
    Text& label = AddLabel(group->gameObject(), "Gold");
    LayoutElement& row = AddChild(group->gameObject(), {-1, -1}, {-1, 40});
    // Does the first layout, so that the count taken next is that of a settled canvas.
    canvas->UpdateLayout();
    const auto passes = [&] { return canvas->layoutPasses(); };

    std::uint64_t before = passes();
    for (int frame = 0; frame < 5; ++frame) {
        world->Frame();
        // Drawing asks for the layout too, so it must not cause a pass either.
        engine::Overlay::Of(world->app()).Build();
        label.SetText("Gold");  // the same text again
        label.color.a = 0.5f;   // what only the drawing reads
        canvas->UpdateLayout();
    }
    EXPECT_EQ(passes(), before) << "a steady frame lays nothing out";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on the same group and add up: showing a child counts as a
    // change because it was hidden just before, and the final check relies on the width of 320,
    // the spacing of 12 and the preferred height of 60 set here.
    const Change changes[] = {
        {"a new text", [&] { label.SetText("Gold and gems"); }},
        {"a font size", [&] { label.fontSize = 50; }},
        {"an element's preferred size", [&] { row.preferredSize.y = 60; }},
        {"the group's spacing", [&] { group->spacing = 12; }},
        {"a child hidden", [&] { row.gameObject().SetActive(false); }},
        {"a child shown", [&] { row.gameObject().SetActive(true); }},
        {"a child added",
         [&] {
             // Added after the row, so it does not shift the place the row is checked at.
             AddChild(group->gameObject(), {-1, -1}, {-1, 10});
         }},
        {"the group resized", [&] { group->GetComponent<RectTransform>()->sizeDelta.x = 320; }},
        {"the screen resized", [&] { engine::Screen::SetSize(900, 1000); }},
        {"a placed rectangle moved by hand",
         [&] { row.GetComponent<RectTransform>()->anchoredPosition.y += 3; }},
    };
    for (const Change& c : changes) {
        before = passes();
        c.apply();
        canvas->UpdateLayout();
        // The second call has nothing new to lay out, so one pass in total shows both that the
        // change was noticed and that it was then settled.
        canvas->UpdateLayout();
        EXPECT_EQ(passes(), before + 1) << c.what;
    }
    // The rectangle moved by hand went back where the group puts it.
    ExpectBox(
        BoxOf(row),
        {0, label.PreferredHeight(engine::Overlay::Of(world->app()).atlas(), 1, 320) + 12, 320, 60},
        "the row");
}

TEST_F(LayoutGroupTest, AChildDestroyedOrMovedOutOfTheGroupIsNoLongerPlaced) {
    group->spacing = 10;
    LayoutElement& first = AddChild(group->gameObject(), {-1, -1}, {-1, 40});
    LayoutElement& second = AddChild(group->gameObject(), {-1, -1}, {-1, 40});
    LayoutElement& third = AddChild(group->gameObject(), {-1, -1}, {-1, 40});
    // Two children of 40, each followed by a spacing of 10, lie above it.
    ExpectBox(BoxOf(third), {0, 100, 300, 40}, "third");
    world->app().Destroy(first.gameObject());
    // Without this frame the first child would still be in the group when the box is measured.
    world->Frame();  // destruction is deferred to the end of the frame
    ExpectBox(BoxOf(third), {0, 50, 300, 40}, "third, the first gone");
    // Leaving the group takes effect with the next layout, with no frame in between.
    second.transform().SetParent(nullptr);
    ExpectBox(BoxOf(third), {0, 0, 300, 40}, "third, alone");
}
