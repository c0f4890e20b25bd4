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
// steps out of sight while a window is out, whatever the window covers.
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
    std::string waitText;
    std::string tapText;

protected:
    void Update() override;

private:
    bool AnyWindowOut() const;
    int pointsAtMachine = -1;  // unknown until the first frame
};

}  // namespace game
