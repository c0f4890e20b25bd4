/*
 * Polls the windows and the first machine every frame, but writes to the scene only when something
 * differs. Window state toggles just the look, while the machine's purchase switches the follower,
 * position and label together.
 */
#include "game/world/TutorialFingerGuide.h"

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
        if (shown->activeSelf() == out) shown->SetActive(!out);
    }
    const BuyableObject* machine = firstMachine.get();
    const int atMachine = machine && machine->IsPurchased() ? 1 : 0;
    // Starting at -1 matches neither 0 nor 1, so the first frame applies its state in full.
    if (atMachine == pointsAtMachine) return;
    pointsAtMachine = atMachine;
    if (UiElementByWorldPosition* follow = follower.get()) follow->SetEnabled(atMachine == 1);
    // Set only while waiting; afterwards the enabled follower places the finger.
    if (atMachine == 0)
        if (engine::RectTransform* rect = finger.get()) rect->anchoredPosition = waitPosition;
    if (engine::Text* text = label.get()) text->SetText(atMachine ? tapText : waitText);
}

}  // namespace game
