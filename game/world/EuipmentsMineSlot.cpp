/*
 * Launching and barrier handling run at different times: waking fills the world objects at once,
 * while the purchase subscription waits for the mine's own announcement. Without a mine slot
 * neither happens.
 */
#include "game/world/EuipmentsMineSlot.h"

#include "engine/app/Application.h"
#include "game/camera/ScrollCamera.h"

namespace game {

void EuipmentsMineSlot::Awake() {
    const MineSlot* slot = mineSlot.get();
    if (!slot) return;
    const auto& pieces = slot->GetEquipments();
    if (equipmentsInWorld.size() < pieces.size())
        application().log().Warning("EuipmentsMineSlot on '" + gameObject().name() +
                                    "': " + std::to_string(pieces.size()) + " pieces but only " +
                                    std::to_string(equipmentsInWorld.size()) +
                                    " world objects; the rest are not launched.");
    // Both sizes bound the loop, so with 4 pieces and 3 world objects only indexes 0 to 2 are
    // paired. An empty entry is skipped without shifting later pairs.
    for (std::size_t i = 0; i < pieces.size() && i < equipmentsInWorld.size(); ++i) {
        EquipmentInWorld* world = equipmentsInWorld[i].get();
        if (!world) continue;
        // The piece is handed over before the launch.
        world->SetEquipment(pieces[i].get());
        world->Launch();
    }
    if (BuyableObject* mine = slot->GetBuyableObject().get())
        minePurchased = mine->onPurchased.Subscribe<&EuipmentsMineSlot::OnMinePurchased>(this);
}

void EuipmentsMineSlot::OnMinePurchased() {
    if (ScrollCamera* scroll = ScrollCamera::Instance()) scroll->SetBarrier(cameraBarrier);
}

}  // namespace game
