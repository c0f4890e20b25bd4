#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "game/economy/MineSlot.h"
#include "game/world/EquipmentInWorld.h"

namespace game {

// The world side of one mine: at creation it pairs each of the mine's pieces with its world
// object (in order; world objects beyond the mine's pieces stay unlaunched), and once the
// mine is bought it widens the scroll camera's range to this mine's barrier.
class EuipmentsMineSlot : public engine::Component {
public:
    // Authored.
    engine::Ref<MineSlot> mineSlot;
    std::vector<engine::Ref<EquipmentInWorld>> equipmentsInWorld;
    float cameraBarrier = 0;

    void OnMinePurchased();
    float GetCameraBorder() const { return cameraBarrier; }

protected:
    void Awake() override;

private:
    engine::Subscription minePurchased;
};

}  // namespace game
