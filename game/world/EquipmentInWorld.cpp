/*
 * Carries events between one piece of equipment and the scene. Launch subscribes to the piece and
 * replays a purchase it already has. OnPurchased then adds the tank handlers and fires the scene's
 * event. Taps run the other way, paying through the piece before showing anything, and Marker()
 * gives both camera paths their target.
 */
#include "game/world/EquipmentInWorld.h"

#include "engine/app/Application.h"
#include "engine/storage/SaveStore.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/FuelSystem.h"
#include "game/world/WorldTap.h"

namespace game {

bool EquipmentInWorld::IsScrolling() const {
    return world_tap::IsScrolling();
}

bool EquipmentInWorld::IsTapBonusRunning() const {
    return world_tap::IsTapBonusRunning();
}

void EquipmentInWorld::ShowTapMessage(const std::string& text, engine::Color color) const {
    world_tap::ShowMessage(text, color);
}

void EquipmentInWorld::TapToMakeMoney() {
    if (IsScrolling()) return;
    Equipment* piece = equipment.get();
    if (!piece) return;
    // The pay and everything it writes are one player action.
    const engine::SaveTransaction tap(application().store());
    std::string amount;
    engine::Color color = kMessageColor;
    if (IsTapBonusRunning()) {
        piece->MakeProfit(kBonusMultiplier);
        // Multiplied here because GetProfit takes no multiplier: a profit of 200 is shown as 1000
        // during the bonus.
        amount = ConvertBigIntToString::ToLongString(piece->GetProfit() *
                                                     static_cast<std::int64_t>(kBonusMultiplier));
        color = kBonusMessageColor;
    } else {
        piece->MakeProfit();
        amount = ConvertBigIntToString::ToLongString(piece->GetProfit());
    }
    ShowTapMessage(kMessagePrefix + amount, color);
    world_tap::FollowUnlessAnchored(Marker());
    world_tap::Feedback();
}

void EquipmentInWorld::Launch() {
    Equipment* piece = equipment.get();
    onNotPurchased.Invoke();
    if (!piece) return;
    // Subscribed before IsPurchased is asked, so a later purchase arrives by signal and an earlier
    // one by the direct call below.
    purchasedSubscription = piece->onPurchased.Subscribe<&EquipmentInWorld::OnPurchased>(this);
    showSubscription = piece->onShowInWorld.Subscribe<&EquipmentInWorld::ShowInWorld>(this);
    piece->eqType = equipmentType;
    if (piece->IsPurchased()) OnPurchased();
}

void EquipmentInWorld::OnPurchased() {
    // With no fuel system yet, tankSubscribed stays false and the next purchase report tries
    // again.
    FuelSystem* fuel = tankSubscribed ? nullptr : FuelSystem::Instance();
    if (fuel) {
        tankFilled = fuel->onTankFilled.Subscribe<&EquipmentInWorld::OnTankFilled>(this);
        tankEmpty = fuel->onTankEmpty.Subscribe<&EquipmentInWorld::OnTankEmpty>(this);
        tankSubscribed = true;
    }
    onPurchased.Invoke();
}

void EquipmentInWorld::ShowInWorld() {
    MoveCameraAtPoint* mover = MoveCameraAtPoint::Instance();
    if (!mover) return;
    engine::GameObject* marker = Marker();
    if (dynamicMarker) {
        mover->MoveCameraAtAlways(marker);
    } else {
        // A fixed marker hands over only its x at this moment; a moving one is passed as an
        // object.
        mover->MoveCameraAt(marker->transform().position().x);
    }
}

}  // namespace game
