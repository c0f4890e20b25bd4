#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BuyableObject.h"
#include "game/ui/widgets/UiElementByWorldPosition.h"
#include "game/ui/windows/UIWindow.h"

namespace game {

// Where the first-tap finger points: at the shop button until the first machine is bought
// (a new player has nothing to tap yet), then at that machine, following it on screen. It
// steps out of sight while a window is out, whatever the window covers. Wherever it points,
// its bubble stays inside `area` (the safe area) and off every rectangle of `keepOff` (the
// counters): a machine high on a landscape screen gets the finger pushed down, not a bubble
// over the money.
class TutorialFingerGuide : public engine::Component {
public:
    // Authored.
    engine::Ref<BuyableObject> firstMachine;
    engine::Ref<UiElementByWorldPosition> follower;
    engine::Ref<engine::RectTransform> finger;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::GameObject> look;  // what shows the finger, a child of its object
    std::vector<engine::Ref<UIWindow>> windows;
    engine::Vector2 waitPosition;
    // Where it waits: on the top edge of this (the shop button) once the layout placed it;
    // at waitPosition without one.
    engine::Ref<engine::RectTransform> waitAt;
    engine::Ref<engine::RectTransform> bubble;
    engine::Ref<engine::RectTransform> area;
    std::vector<engine::Ref<engine::RectTransform>> keepOff;
    std::string waitText;
    std::string tapText;

protected:
    void Update() override;
    // After the world follower has put it over the machine.
    void LateUpdate() override;

private:
    bool AnyWindowOut() const;
    void KeepClear(engine::RectTransform& rect);
    int pointsAtMachine = -1;  // unknown until the first frame
    float bubbleHome = 0;      // the bubble's authored lean over its arrow
    bool bubbleHomeKnown = false;
};

}  // namespace game
