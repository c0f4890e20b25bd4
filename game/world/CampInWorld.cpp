/*
 * Pays a tap on a camp and shows the amount. With a profit of 30 the tap gives 60, or 300 while
 * the bonus runs; the bonus also changes the message colour.
 */
#include "game/world/CampInWorld.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/storage/SaveStore.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/WorldTap.h"

namespace game {

namespace {
// Authored 32-bit arithmetic wraps instead of overflowing.
std::int32_t Times(std::int32_t value, std::int32_t factor) {
    // Unsigned multiplication wraps modulo 2^32, where signed overflow would be undefined:
    // 2000000000 times 2 comes back as -294967296.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) *
                                     static_cast<std::uint32_t>(factor));
}
}  // namespace

void CampInWorld::OnCampTap() {
    if (world_tap::IsScrolling()) return;
    const engine::SaveTransaction tap(application().store());
    std::int32_t amount = Times(profit, kProfitDoubling);
    engine::Color color = EquipmentInWorld::kMessageColor;
    if (world_tap::IsTapBonusRunning()) {
        amount = Times(amount, EquipmentInWorld::kBonusMultiplier);
        color = EquipmentInWorld::kBonusMessageColor;
    }
    // Without a currency nothing is credited, but the message, camera follow and feedback still
    // happen.
    if (Currency* money = moneyCurrency.get())
        money->Add(engine::BigInteger(static_cast<std::int64_t>(amount)));
    world_tap::ShowMessage(EquipmentInWorld::kMessagePrefix + std::to_string(amount), color);
    world_tap::FollowUnlessAnchored(pointTransform ? pointTransform.get() : &gameObject());
    world_tap::Feedback();
}

}  // namespace game
