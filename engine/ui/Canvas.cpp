/*
 * Drawing and pointer tests walk the same object tree in opposite directions, each node's frame
 * being resolved from its parent's on the way down. Both start by bringing the layout up to date,
 * because the frames come from rectangles the layout writes. Both also look components up through
 * the application's shared InterfaceNodes. The scale computed from the screen size feeds the root
 * frame, and through it everything below. Enabling the canvas registers it with the application's
 * Overlay, and disabling it takes it out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/InterfaceNodes.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/OverlayWriter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void DrawGraphics(const InterfaceNode& node, const RectFrame& frame, DrawContext& context) {
    for (Graphic* graphic : node.graphics)
        if (graphic->isActiveAndEnabled()) graphic->Draw(context, frame);
}

void DrawTree(const GameObject& object, const RectFrame& parent, DrawContext& context,
              InterfaceNodes& nodes) {
    if (!object.activeSelf()) return;
    const InterfaceNode& node = nodes.Find(object);
    // A nested canvas registers with the overlay itself; going on here would draw its subtree a
    // second time.
    if (node.canvas) return;
    const RectFrame frame = node.rect ? node.rect->Resolve(parent) : parent;
    // Drawn before the clip is set, so a mask cuts its children but not its own graphics.
    DrawGraphics(node, frame, context);
    const bool clips = node.mask && node.mask->enabled();
    OverlayWriter& out = context.out;
    const bool hadClip = out.HasClip();
    const Rect before = out.Clip();
    if (clips) {
        Rect area = frame.ScreenRect();
        if (hadClip) {
            const Vector2 lo{std::max(area.xMin(), before.xMin()),
                             std::max(area.yMin(), before.yMin())};
            const Vector2 hi{std::min(area.xMax(), before.xMax()),
                             std::min(area.yMax(), before.yMax())};
            // Areas that do not meet give an empty clip instead of a negative one: x from 150 to
            // 200 inside an outer 0 to 100 gives lo 150 and hi 100, and hi is raised to 150.
            area = Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
        }
        out.SetClip(area);
    }
    for (const Transform* child : object.transform().children())
        DrawTree(child->gameObject(), frame, context, nodes);
    if (clips) {
        // Siblings drawn next must see the clip that held before this node.
        if (hadClip)
            out.SetClip(before);
        else
            out.ClearClip();
    }
}

GameObject* HitGraphics(const InterfaceNode& node, const RectFrame& frame, Vector2 point) {
    for (auto it = node.graphics.rbegin(); it != node.graphics.rend(); ++it) {
        const Graphic* graphic = *it;
        if (graphic->raycastTarget && graphic->isActiveAndEnabled() &&
            graphic->HitTest(frame, point))
            return &graphic->gameObject();
    }
    return nullptr;
}

GameObject* HitTree(const GameObject& object, const RectFrame& parent, Vector2 point,
                    InterfaceNodes& nodes) {
    if (!object.activeSelf()) return nullptr;
    const InterfaceNode& node = nodes.Find(object);
    if (node.canvas) return nullptr;
    const RectFrame frame = node.rect ? node.rect->Resolve(parent) : parent;
    // Children cut away by a mask cannot be tapped where they are not drawn.
    const bool masked = node.mask && node.mask->enabled() && !frame.ScreenRect().Contains(point);
    const auto& children = object.transform().children();
    if (!masked)
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = HitTree((*it)->gameObject(), frame, point, nodes)) return hit;
    // Reached when no child took the point, since children are drawn over their parent. A mask
    // does not stop this test, as it does not cut its own graphics.
    return HitGraphics(node, frame, point);
}

}  // namespace

Canvas::Canvas() : layout(std::make_unique<CanvasLayout>(*this)) {}

// Defined here because the header only declares CanvasLayout, and unique_ptr needs the whole type
// to delete it.
Canvas::~Canvas() = default;

float Canvas::ScaleFactor() const {
    return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

float Canvas::ScaleFor(float width, float height) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes out of the logarithms below; callers divide by the result, so
    // 1 stands in.
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    // Blends the exponents, not the ratios: a screen twice the reference width and of equal height
    // has logs 1 and 0, so a match of 0.5 gives 2 to the power 0.5, about 1.41.
    const float scaled = std::exp2(logWidth + (logHeight - logWidth) * match);
    // With a floor of 0.4 and a pixel ratio of 3, a scale of 1 rises to 1.2, and a screen 1080
    // pixels wide then holds 900 units instead of 1080.
    return std::fmax(scaled, minScalePerPixelRatio * Screen::pixelRatio());
}

Vector2 Canvas::size() const {
    const float s = ScaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

RectFrame Canvas::RootFrame() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float s = ScaleFor(width, height);
    RectFrame frame;
    frame.scale = {s, s};
    frame.rect = Rect(0, 0, width / s, height / s);
    return frame;
}

Rect Canvas::SafeRect() const {
    const float s = ScaleFactor();
    const Rect area = Screen::safeArea();
    return {area.x / s, area.y / s, area.width / s, area.height / s};
}

void Canvas::UpdateLayout() const {
    layout->Update();
}

void Canvas::MarkLayoutDirty() const {
    layout->MarkDirty();
}

std::uint64_t Canvas::layoutPasses() const {
    return layout->passes();
}

void Canvas::Build(DrawContext& context) {
    UpdateLayout();
    InterfaceNodes& nodes = InterfaceNodes::Of(application());
    const RectFrame root = RootFrame();
    context.canvasScale = root.scale.x;
    // The canvas's own object is handled here because DrawTree turns back at a canvas. Its
    // graphics come first and so lie behind the children.
    DrawGraphics(nodes.Find(gameObject()), root, context);
    for (const Transform* child : transform().children())
        DrawTree(child->gameObject(), root, context, nodes);
}

GameObject* Canvas::PointerHitTest(Vector2 screenPoint) const {
    UpdateLayout();
    InterfaceNodes& nodes = InterfaceNodes::Of(application());
    const RectFrame root = RootFrame();
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitTree((*it)->gameObject(), root, screenPoint, nodes)) return hit;
    return HitGraphics(nodes.Find(gameObject()), root, screenPoint);
}

void Canvas::OnEnable() {
    Overlay::Of(application()).Add(*this);
}

void Canvas::OnDisable() {
    Overlay::Of(application()).Remove(*this);
}

}  // namespace engine
