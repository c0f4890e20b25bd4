#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class GameObject;

// The layout rectangle of an interface object, placed against its parent's rectangle (the
// canvas for a top-level element), in canvas units:
// - anchors: the corners of the area of the parent it hangs from, as fractions of the parent
//   (equal anchors: a point; apart: the element stretches with the parent);
// - pivot: the point of the element, as fractions of its own size, that is placed, scaled and
//   reported as its position;
// - anchoredPosition: the pivot's offset from the anchors' reference point (the point of the
//   anchor area at the pivot's fractions);
// - sizeDelta: the size beyond the anchor area (the whole size when the anchors meet).
// The object's Transform adds only its local scale, about the pivot; its position and
// rotation play no part in the interface.
class RectTransform : public Component, public Copyable {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Places this element in a parent that sits at `parent`.
    RectFrame Resolve(const RectFrame& parent) const;
    // The frame of this object, found through its parents up to its canvas.
    RectFrame Frame() const;
    // The frame an object gives its children (the screen when it lies on no canvas).
    static RectFrame FrameOf(const GameObject& object);

    // The rectangle in own units, around the pivot.
    Rect rect() const { return Frame().rect; }
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    // The pivot in screen pixels; on a screen-space canvas this is the element's position.
    Vector2 position() const { return Frame().origin; }
    // Moves the pivot to a screen point by changing the anchored position.
    void SetPosition(Vector2 screenPoint);

    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    Component& CopyTo(GameObject& target) const override;

private:
    static RectFrame ParentFrameOf(const GameObject& object);
    Vector2 AnchorReference(const RectFrame& parent) const;
};

}  // namespace engine
