/*
 * Decides in Update whether the finger shows, what it points at and what it says, then settles its
 * place in LateUpdate. The waiting position is set first and KeepClear corrects the result,
 * because the correction is measured from where the finger and its bubble already are.
 */
#include "game/world/TutorialFingerGuide.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

bool TutorialFingerGuide::AnyWindowOut() const {
    for (const engine::Ref<UIWindow>& window : windows) {
        const UIWindow* w = window.get();
        const engine::RectTransform* panel = w ? w->menuRectTransform.get() : nullptr;
        // A panel parked below the screen, as a hidden one is for its first second, is not out.
        if (panel && panel->gameObject().activeInHierarchy() && panel->ScreenRect().yMax() > 0)
            return true;
    }
    return false;
}

void TutorialFingerGuide::Update() {
    if (engine::GameObject* shown = look.get()) {
        const bool out = AnyWindowOut();
        // Equal values mean the state is wrong, shown with a window out or hidden with none, so
        // SetActive runs only on a change.
        if (shown->activeSelf() == out) shown->SetActive(!out);
    }
    const BuyableObject* machine = firstMachine.get();
    const int atMachine = machine && machine->IsPurchased() ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first frame sets everything up; later frames
    // pass only when the target changes. A missing machine counts as not bought.
    if (atMachine == pointsAtMachine) return;
    pointsAtMachine = atMachine;
    if (UiElementByWorldPosition* follow = follower.get()) follow->SetEnabled(atMachine == 1);
    if (atMachine == 0)
        if (engine::RectTransform* rect = finger.get()) rect->anchoredPosition = waitPosition;
    if (engine::Text* text = label.get()) text->SetText(atMachine ? tapText : waitText);
}

}  // namespace game

namespace game {

void TutorialFingerGuide::LateUpdate() {
    engine::RectTransform* rect = finger.get();
    if (!rect) return;
    if (pointsAtMachine == 0)
        if (const engine::RectTransform* target = waitAt.get()) {
            // Read again each frame, so the finger keeps up if the layout moves the target. A
            // target 100 to 300 across with its top at 80 gives {200, 80}.
            const engine::Rect r = target->ScreenRect();
            rect->SetPosition({r.center().x, r.yMax()});
        }
    KeepClear(*rect);
}

void TutorialFingerGuide::KeepClear(engine::RectTransform& rect) {
    engine::RectTransform* shown = bubble.get();
    if (!shown) return;
    // Home is taken once, before any shift has been written to the bubble.
    if (!bubbleHomeKnown) {
        bubbleHome = shown->anchoredPosition.x;
        bubbleHomeKnown = true;
    }
    // Undoes the last frame's shift before measuring; otherwise shifts would build up or the
    // bubble would never return home.
    if (shown->anchoredPosition.x != bubbleHome) shown->anchoredPosition.x = bubbleHome;
    const engine::Rect b = shown->ScreenRect();
    engine::Vector2 shift;
    // Sideways the bubble slides over its arrow; up and down the whole finger moves.
    if (const engine::RectTransform* safe = area.get()) {
        const engine::Rect a = safe->ScreenRect();
        // With the area starting at 0, a bubble from -40 to 260 gets a shift of 40. If it sticks
        // out on both sides, the right edge decides.
        if (b.xMin() < a.xMin()) shift.x = a.xMin() - b.xMin();
        if (b.xMax() > a.xMax()) shift.x = a.xMax() - b.xMax();
    }
    for (const engine::Ref<engine::RectTransform>& ref : keepOff) {
        const engine::RectTransform* other = ref.get();
        if (!other || !other->gameObject().activeInHierarchy()) continue;
        const engine::Rect o = other->ScreenRect();
        const bool overlaps = b.xMin() + shift.x < o.xMax() && o.xMin() < b.xMax() + shift.x &&
                              b.yMin() + shift.y < o.yMax() && o.yMin() < b.yMax() + shift.y;
        // Down under it: what it keeps off sits along the top.
        if (overlaps) shift.y = std::min(shift.y, o.yMin() - b.yMax());
    }
    if (shift.x != 0) {
        // The shift is in screen pixels but anchoredPosition is in the bubble's own units: 40
        // pixels at scale 2 are 20 units. A zero scale leaves the bubble at home.
        const float unit = shown->Frame().scale.x;
        if (unit != 0) shown->anchoredPosition.x = bubbleHome + shift.x / unit;
    }
    if (shift.y != 0) rect.SetPosition(rect.position() + engine::Vector2{0, shift.y});
}

}  // namespace game
