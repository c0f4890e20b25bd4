#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

// A vertical list that the finger drags and that glides on after a flick, inside the
// rectangle of its object (give the object a RectMask so rows outside it are cut and cannot
// be tapped). `content` is a child hung from the top edge (anchors along the top, pivot at
// the top); the view moves it by its anchored position, from 0 (its top at the view's top)
// to as far as its height passes the view's. Lay the content out with a group that fits its
// height, on an object that no group places, so scrolling never asks for a layout pass.
//
// A press that begins over the view and moves more than `dragThreshold` units is a drag:
// from then on it moves the list, and `dragged()` stays true until the next press, so a
// button inside the list can refuse the click that ends a drag (see SwallowsClick).
class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    float dragThreshold = 24;       // canvas units
    float decelerationRate = 0.1f;  // share of the glide's speed left after a second
    float stopSpeed = 20;           // units a second under which a glide stops

    float offset() const { return scrolled; }
    // How far the content passes the view's height (0 when it fits).
    float maxOffset() const;
    float velocity() const { return speed; }
    bool dragging() const { return pressing && moved; }
    // The press under way (or the last one) moved the list.
    bool dragged() const { return moved; }
    // Scrolls to `units` from the top, kept inside the range, and stops a glide.
    void ScrollTo(float units);

    // Whether the press that ends now, on `object`, was a drag of a ScrollView around it.
    static bool SwallowsClick(const GameObject& object);

protected:
    void Update() override;

private:
    void Apply();

    float scrolled = 0;
    float speed = 0;
    float lastY = 0;
    bool pressing = false;
    bool moved = false;
};

}  // namespace engine
