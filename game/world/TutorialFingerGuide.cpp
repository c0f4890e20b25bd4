#include "game/world/TutorialFingerGuide.h"

namespace game {

void TutorialFingerGuide::Update() {
    const BuyableObject* machine = firstMachine.get();
    const int atMachine = machine && machine->IsPurchased() ? 1 : 0;
    if (atMachine == pointsAtMachine) return;
    pointsAtMachine = atMachine;
    if (UiElementByWorldPosition* follow = follower.get()) follow->SetEnabled(atMachine == 1);
    if (atMachine == 0)
        if (engine::RectTransform* rect = finger.get()) rect->anchoredPosition = waitPosition;
    if (engine::Text* text = label.get()) text->SetText(atMachine ? tapText : waitText);
}

}  // namespace game
