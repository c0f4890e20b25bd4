#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Overlay;
using engine::OverlayBatch;
using engine::RectTransform;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// A screen of 1000 x 1000 pixels and canvases of one pixel per unit.
class CanvasTest : public testing::Test {
protected:
    // The world is made in the constructor's body because the callback fills scene and root: in
    // the initializer list it would run before their nullptr initializers, which would then wipe
    // what it stored. Inside the callback, scene has to be set before AddCanvas, which creates its
    // object through it.
    CanvasTest() {
        world = std::make_unique<TestWorld>([this](engine::Scene& s) {
            engine::Screen::SetSize(1000, 1000);
            scene = &s;
            root = &AddCanvas("Canvas", 0);
        });
    }
    GameObject& AddCanvas(const char* name, int order) {
        GameObject& object = scene->CreateGameObject(name);
        auto& canvas = object.AddComponent<Canvas>();
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        canvas.sortingOrder = order;
        return object;
    }
    // A square of `size` pixels with its lower left corner at `at`, in a flat colour whose red
    // part names it.
    Image& AddSquare(GameObject& parent, const char* name, Vector2 at, float size, float red) {
        GameObject& object = scene->CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), anchoredPosition is the offset from the
        // parent's lower left corner to the square's own, and sizeDelta is the whole size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.pivot = {0, 0};
        rect.anchoredPosition = at;
        rect.sizeDelta = {size, size};
        Image& image = object.AddComponent<Image>();
        image.color = {red, 0, 0, 1};
        return image;
    }
    const OverlayBatch& Build() { return Overlay::Of(world->app()).Build(); }
    // The red part of each quad, in drawing order.
    std::vector<float> DrawnReds() {
        std::vector<float> reds;
        const OverlayBatch& batch = Build();
        // A quad is two triangles, six vertices in a row, so one step of six moves to the next
        // quad and its first vertex speaks for the whole quad.
        for (std::size_t v = 0; v < batch.vertices.size(); v += 6)
            reds.push_back(batch.vertices[v].color.r);
        return reds;
    }

    std::unique_ptr<TestWorld> world;
    engine::Scene* scene = nullptr;
    GameObject* root = nullptr;
};

}  // namespace

TEST_F(CanvasTest, DrawingFollowsTheHierarchyParentsFirstThenChildrenInOrder) {
    Image& panel = AddSquare(*root, "Panel", {0, 0}, 500, 0.1f);
    AddSquare(panel.gameObject(), "Button", {10, 10}, 100, 0.2f);
    Image& label = AddSquare(panel.gameObject(), "Label", {10, 200}, 100, 0.3f);
    AddSquare(label.gameObject(), "Icon", {0, 0}, 10, 0.4f);
    AddSquare(*root, "Counter", {600, 900}, 50, 0.5f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));

    // Drops 0.3 and 0.4 with the label's subtree and 0.1 with the panel's image. The button stays
    // although its parent no longer draws, which leaves 0.2 and 0.5.
    label.gameObject().SetActive(false);  // takes its child with it
    panel.SetEnabled(false);              // only the panel's own image
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.2f, 0.5f}));
}

TEST_F(CanvasTest, CanvasesDrawInSortingOrderAndAChildPlacedInAParentFollowsIt) {
    // The canvases are created in the order 0, 5, -1, so neither creation order nor its reverse
    // would give the expected result.
    GameObject& front = AddCanvas("Front", 5);
    AddSquare(front, "Popup", {0, 0}, 10, 0.9f);
    GameObject& back = AddCanvas("Back", -1);
    AddSquare(back, "Ground", {0, 0}, 10, 0.1f);
    Image& mid = AddSquare(*root, "Hud", {0, 0}, 10, 0.5f);
    EXPECT_EQ(DrawnReds(), (std::vector<float>{0.1f, 0.5f, 0.9f}));

    // Screen pixels: the child sits at its parent's corner plus its own offset.
    mid.GetComponent<RectTransform>()->anchoredPosition = {100, 200};
    // The dot's anchors sit on the lower left corner of its parent, so its corner lands at 100 + 5
    // and 200 + 5. The popup, on the canvas with order 5, still comes after it.
    AddSquare(mid.gameObject(), "Dot", {5, 5}, 2, 0.6f);
    const OverlayBatch& batch = Build();
    const auto& dot = batch.vertices[2 * 6];  // after Ground and Hud: its lower left corner
    EXPECT_EQ(dot.x, 105);
    EXPECT_EQ(dot.y, 205);
}

TEST_F(CanvasTest, ThePointerFindsTheFrontmostRaycastTarget) {
    // The squares overlap on purpose: the panel covers 0 to 500 on both axes, the button 100 to
    // 200 and the cover 150 to 250. Point (160, 160) is therefore inside all three, (120, 120)
    // inside panel and button, and (50, 50) inside the panel alone.
    Image& panel = AddSquare(*root, "Panel", {0, 0}, 500, 0.1f);
    Image& button = AddSquare(panel.gameObject(), "Button", {100, 100}, 100, 0.2f);
    Image& cover = AddSquare(*root, "Cover", {150, 150}, 100, 0.3f);
    GameObject& popupCanvas = AddCanvas("Popups", 3);
    Image& popup = AddSquare(popupCanvas, "Popup", {400, 400}, 200, 0.4f);
    const Canvas& main = *root->GetComponent<Canvas>();
    const Canvas& popups = *popupCanvas.GetComponent<Canvas>();

    struct Case {
        Vector2 point;
        GameObject* hit;
    };
    const Case cases[] = {
        {{50, 50}, &panel.gameObject()},
        {{120, 120}, &button.gameObject()},  // a child is in front of its parent
        {{160, 160}, &cover.gameObject()},   // a later sibling's subtree is in front
        {{700, 700}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(main.PointerHitTest(c.point), c.hit);
    // This point is also inside the main canvas's panel. Each canvas answers for its own graphics,
    // so the caller chooses which canvas to ask.
    EXPECT_EQ(popups.PointerHitTest({450, 450}), &popup.gameObject());

    // Taking the front candidate away uncovers the next one behind it at the same point: first the
    // cover gives way to the button, then the button to the panel.
    cover.raycastTarget = false;
    EXPECT_EQ(main.PointerHitTest({160, 160}), &button.gameObject()) << "decoration lets through";
    button.gameObject().SetActive(false);
    EXPECT_EQ(main.PointerHitTest({160, 160}), &panel.gameObject());
}

TEST_F(CanvasTest, ARoundedImageIsSolidInTheMiddleAndCutFromTheDiscAtItsCorners) {
    Image& panel = AddSquare(*root, "Panel", {100, 100}, 200, 0.5f);
    panel.cornerRadius = 30;
    const OverlayBatch& batch = Build();
    ASSERT_EQ(batch.vertices.size(), 7u * 6);
    // The rounded corners and the solid middle share the atlas texture, so a rounded panel costs
    // no texture change.
    ASSERT_EQ(batch.runs.size(), 1u);
    EXPECT_EQ(batch.runs[0].texture, Overlay::Of(world->app()).atlas().texture());
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& v : batch.vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(minX, 100);
    EXPECT_EQ(maxX, 300);
    EXPECT_EQ(minY, 100);
    EXPECT_EQ(maxY, 300);
    // The top left corner quad: its outer corner reads the disc's outer corner (no coverage),
    // its inner corner the disc's centre (full coverage).
    const auto& atlas = Overlay::Of(world->app()).atlas();
    const auto& texture = *atlas.texture();
    auto coverage = [&](float u, float v) {
        // Truncation picks the texel, and a coordinate of exactly 1 would give an index one past
        // the last column, hence the clamp. The rows below are handled alike.
        const int x = std::min(static_cast<int>(u * texture.width), texture.width - 1);
        const int y = std::min(static_cast<int>(v * texture.height), texture.height - 1);
        return texture.pixels[static_cast<std::size_t>(y) * texture.width + x];
    };
    const auto& outer = batch.vertices[5];  // top left vertex of the first quad
    const auto& inner = batch.vertices[1];  // its bottom right
    EXPECT_EQ(outer.x, 100);
    EXPECT_EQ(outer.y, 300);
    // The corner quad is as wide and high as the radius: 100 + 30 = 130 across and 300 - 30 = 270
    // up.
    EXPECT_EQ(inner.x, 130);
    EXPECT_EQ(inner.y, 270);
    EXPECT_EQ(coverage(outer.u, outer.v), 0);
    // The inner vertex lies on the far edge of the quad's texture area, where truncation could
    // select the texel beyond it. The small step back keeps the lookup inside the quad.
    EXPECT_EQ(coverage(inner.u - 1e-4f, inner.v - 1e-4f), 255);

    panel.cornerRadius = 500;  // never more than half the shorter side
    const OverlayBatch& capped = Build();
    // The panel is 200 on each side, so a radius of 500 is cut to 100 and the first corner quad
    // ends at 100 + 100.
    EXPECT_EQ(capped.vertices[1].x, 200);
}

TEST_F(CanvasTest, SpritesBreakTheRunAndTransparentGraphicsDrawNothing) {
    auto sprite = std::make_shared<engine::Texture>();
    AddSquare(*root, "A", {0, 0}, 10, 0.1f);
    // Drawing order is A, Coin, B. The coin's own texture splits the atlas quads into two runs, so
    // the runs start at vertices 0, 6 and 12. The texture can stay empty because the test compares
    // only which texture a run refers to.
    AddSquare(*root, "Coin", {0, 0}, 10, 0.2f).sprite = sprite;
    AddSquare(*root, "B", {0, 0}, 10, 0.3f);
    AddSquare(*root, "Hidden", {0, 0}, 10, 0.4f).color.a = 0;
    const OverlayBatch& batch = Build();
    ASSERT_EQ(batch.runs.size(), 3u);
    EXPECT_EQ(batch.runs[1].texture, sprite);
    EXPECT_EQ(batch.runs[1].firstVertex, 6u);
    EXPECT_EQ(batch.runs[2].vertexCount, 6u) << "the transparent square adds nothing";
}

TEST_F(CanvasTest, ThePointerTakesWhatIsDrawnOnTopWhateverTheCanvasesSortingDid) {
    // Two canvases of the same order, each with a button over the same spot, and a button
    // drawn over another inside the first.
    GameObject& other = AddCanvas("Other", 0);
    Image& under = AddSquare(*root, "Under", {100, 100}, 200, 0.1f);
    Image& over = AddSquare(*root, "Over", {150, 150}, 200, 0.2f);
    Image& popup = AddSquare(other, "Popup", {250, 250}, 200, 0.3f);
    const engine::Overlay& overlay = Overlay::Of(world->app());
    const auto drawnOnTop = [&](Vector2 point) -> GameObject* {
        const OverlayBatch& batch = Build();
        GameObject* top = nullptr;
        for (std::size_t v = 0; v < batch.vertices.size(); v += 6) {
            const auto& bl = batch.vertices[v];
            const auto& tr = batch.vertices[v + 2];
            if (point.x >= bl.x && point.x < tr.x && point.y >= bl.y && point.y < tr.y)
                for (Image* image : {&under, &over, &popup})
                    if (image->color.r == bl.color.r) top = &image->gameObject();
        }
        return top;
    };
    const Vector2 points[] = {{120, 120}, {200, 200}, {300, 300}, {420, 420}};
    const auto expectOneOrder = [&](const char* when) {
        for (Vector2 p : points) {
            EXPECT_EQ(overlay.PointerHitTest(p), drawnOnTop(p)) << when << " at " << p.x;
            ASSERT_NE(drawnOnTop(p), nullptr);
        }
    };
    expectOneOrder("as enabled");
    EXPECT_EQ(overlay.PointerHitTest({300, 300}), &popup.gameObject());
    EXPECT_EQ(overlay.PointerHitTest({200, 200}), &over.gameObject());

    // The first canvas goes in front and back again: the sort leaves it after the other.
    root->GetComponent<Canvas>()->sortingOrder = 1;
    expectOneOrder("in front");
    root->GetComponent<Canvas>()->sortingOrder = 0;
    expectOneOrder("back again");
    EXPECT_EQ(overlay.PointerHitTest({300, 300}), &over.gameObject());

    // What the input asks at the start of a frame is that same answer.
    engine::InstallPointerSystems(world->app());
    auto pointer = std::make_shared<engine::ScriptedPointer>();
    engine::Input::Of(world->app()).SetPointerSource(pointer);
    pointer->Press({300, 300});
    world->Frame();
    EXPECT_EQ(engine::Input::Of(world->app()).InterfaceTarget(), &over.gameObject());
}
