/*
 * Turns pointer movement into a scroll offset and writes that offset to the content's anchored
 * position. Each update takes a press, follows a drag or runs the glide, then clamps the offset to
 * the content's present height and applies it. Distances are converted from screen pixels to the
 * view's own units before they are used.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Counts the root itself as within, and gives false for a null object.
bool IsWithin(const GameObject* object, const GameObject& root) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

// Content 900 high in a view of 600 gives 300; shorter or unset content gives 0.
float ScrollView::maxOffset() const {
    const RectTransform* moving = content.get();
    if (!moving) return 0;
    const float view = RectTransform::FrameOf(gameObject()).rect.height;
    return std::max(0.0f, moving->Frame().rect.height - view);
}

void ScrollView::ScrollTo(float units) {
    scrolled = std::clamp(units, 0.0f, maxOffset());
    speed = 0;
    Apply();
}

// Climbs from the object through all its parents, so with nested views a drag of either one
// swallows the click.
bool ScrollView::SwallowsClick(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const auto* view = t->gameObject().GetComponent<ScrollView>())
            if (view->isActiveAndEnabled() && view->dragged()) return true;
    return false;
}

void ScrollView::Update() {
    const RectFrame frame = RectTransform::FrameOf(gameObject());
    // Screen pixels per unit, without its sign; a zero scale falls back to 1 because the drag
    // divides by it.
    const float unit = std::fabs(frame.scale.y) > 0 ? std::fabs(frame.scale.y) : 1;
    const Input& input = Input::Of(application());
    const PointerState& pointer = input.pointer();
    const float dt = static_cast<float>(Time::unscaledDeltaTime());

    if (pointer.pressed) {
        // Ours when it lands on the view or on something inside it.
        pressing = frame.ScreenRect().Contains(pointer.pressPosition) &&
                   IsWithin(input.InterfaceTarget(), gameObject());
        if (pressing) {
            moved = false;
            speed = 0;
            lastY = pointer.position.y;
        }
    }
    if (pressing && pointer.held) {
        if (!moved &&
            std::fabs(pointer.position.y - pointer.pressPosition.y) >= dragThreshold * unit) {
            // From here the list moves with the finger, from where the finger went down.
            moved = true;
            // Starting at 100 and crossing the threshold at 130 therefore moves the list by the
            // full 30 pixels at once, with nothing lost to the threshold.
            lastY = pointer.pressPosition.y;
        }
        if (moved) {
            // Screen y grows upwards: a finger moving up pulls the list up, towards its end.
            const float step = (pointer.position.y - lastY) / unit;
            scrolled += step;
            // Averages the old speed with this frame's, which smooths uneven frames: at a steady
            // 500 units a second it reads 250, then 375, then 437.5.
            if (dt > 0) speed = speed * 0.5f + 0.5f * step / dt;
        }
        lastY = pointer.position.y;
    } else {
        if (pointer.released || !pointer.held) pressing = false;
        if (speed != 0 && dt > 0) {
            scrolled += speed * dt;
            // Raising the rate to the elapsed time makes the decay independent of frame rate: at
            // 0.1, half a second leaves about 32% however it is divided.
            speed *= std::pow(decelerationRate, dt);
            if (std::fabs(speed) < stopSpeed) speed = 0;
        }
    }
    const float most = maxOffset();
    // Also catches content that shrank since the last frame. A glide ends at either limit, while a
    // held drag keeps its measured speed.
    if (scrolled < 0 || scrolled > most) {
        scrolled = std::clamp(scrolled, 0.0f, most);
        if (!pressing) speed = 0;
    }
    Apply();
}

void ScrollView::Apply() {
    RectTransform* moving = content.get();
    if (moving && moving->anchoredPosition.y != scrolled) moving->anchoredPosition.y = scrolled;
}

}  // namespace engine
