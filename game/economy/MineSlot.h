#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"

namespace game {

// A mine and its equipment, for the world view. The equipment is in the order the world
// pairs it with its world objects.
class MineSlot : public engine::Component {
public:
    // Authored.
    engine::Ref<BuyableObject> buyableObject;
    std::vector<engine::Ref<Equipment>> equipments;

    const std::vector<engine::Ref<Equipment>>& GetEquipments() const { return equipments; }
    const engine::Ref<BuyableObject>& GetBuyableObject() const { return buyableObject; }
};

}  // namespace game
