#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/economy/BuyableObject.h"

namespace game {

// Makes every buyable object announce its loaded state once, at the end of the first frame,
// when every panel and world object has subscribed in its own creation or first-frame call.
class AllShopItems : public engine::Component {
public:
    // Filled on the first frame: every buyable object of the scene, equipment included.
    std::vector<engine::Ref<BuyableObject>> buyableObjects;

    void UpdateSubscribersData();

protected:
    void Start() override;

private:
    engine::Routine StartAfterSecond();
};

}  // namespace game
