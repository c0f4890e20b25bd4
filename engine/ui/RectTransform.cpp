/*
 * Resolves layout rectangles into screen frames and back. FrameIn and ParentFrameIn call each
 * other up the hierarchy until a canvas or the top is reached, then each RectTransform on the way
 * down applies Resolve to its parent's frame. No frame is stored, so every query walks the parents
 * again and sees current values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceNodes.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

Vector2 RectTransform::AnchorReference(const RectFrame& parent) const {
    const Vector2 pMin = parent.rect.min(), pSize = parent.rect.size();
    const Vector2 aMin = pMin + Mul(pSize, anchorMin);
    const Vector2 aMax = pMin + Mul(pSize, anchorMax);
    return aMin + Mul(aMax - aMin, pivot);
}

// In a parent 200 wide starting at x 0, anchors 0.25 and 0.75 with a sizeDelta of 10 give a width
// of 110. With pivot 0.5 the reference is 100, so an anchoredPosition of 5 puts the pivot at 105
// and the rectangle runs from -55 to 55 around it.
RectFrame RectTransform::Resolve(const RectFrame& parent) const {
    const Vector2 pSize = parent.rect.size();
    const Vector2 size = Mul(pSize, anchorMax - anchorMin) + sizeDelta;
    const Vector2 pivotInParent = AnchorReference(parent) + anchoredPosition;
    const Vector3 s = transform().localScale();
    RectFrame frame;
    frame.origin = parent.ToScreen(pivotInParent);
    frame.scale = Mul(parent.scale, {s.x, s.y});
    frame.rect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    return frame;
}

namespace {

RectFrame FrameIn(const GameObject& object, InterfaceNodes& nodes);

RectFrame ParentFrameIn(const GameObject& object, InterfaceNodes& nodes) {
    if (const Transform* p = object.transform().parent()) return FrameIn(p->gameObject(), nodes);
    // Off any canvas: one unit is one pixel of the whole screen.
    RectFrame frame;
    frame.rect =
        Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return frame;
}

RectFrame FrameIn(const GameObject& object, InterfaceNodes& nodes) {
    const InterfaceNode& node = nodes.Find(object);
    // A canvas ends the climb, even when the same object also has a RectTransform.
    if (node.canvas) return node.canvas->RootFrame();
    // An object without a RectTransform hands its parent's frame on unchanged, so its own local
    // scale has no effect below it.
    return node.rect ? node.rect->Resolve(ParentFrameIn(object, nodes))
                     : ParentFrameIn(object, nodes);
}

}  // namespace

RectFrame RectTransform::ParentFrameOf(const GameObject& object) {
    return ParentFrameIn(object, InterfaceNodes::Of(object.scene().application()));
}

RectFrame RectTransform::FrameOf(const GameObject& object) {
    return FrameIn(object, InterfaceNodes::Of(object.scene().application()));
}

RectFrame RectTransform::Frame() const {
    return FrameOf(gameObject());
}

void RectTransform::SetPosition(Vector2 screenPoint) {
    const RectFrame parent = ParentFrameOf(gameObject());
    // A parent scaled to zero has no inverse; the element stays where it was.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    const Vector2 local = {(screenPoint.x - parent.origin.x) / parent.scale.x,
                           (screenPoint.y - parent.origin.y) / parent.scale.y};
    // Inverts the origin computed in Resolve. The element's own scale is not involved, because the
    // origin depends only on the parent's frame.
    anchoredPosition = local - AnchorReference(parent);
}

Component& RectTransform::CopyTo(GameObject& target) const {
    RectTransform& copy = target.AddComponent<RectTransform>();
    copy.anchorMin = anchorMin;
    copy.anchorMax = anchorMax;
    copy.pivot = pivot;
    copy.anchoredPosition = anchoredPosition;
    copy.sizeDelta = sizeDelta;
    copy.SetEnabled(enabled());
    return copy;
}

}  // namespace engine
