/*
 * Draws an entry from the authored list and later pays it. The two steps share only
 * bonusObjectCursor: the draw stores an index and the pick-up reads it again, so the entry is
 * looked up afresh at payment.
 */
#include "game/bonus/RandomBonus.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SaveStore.h"

namespace game {

void RandomBonus::LaunchBonus() {
    if (bonusObjects.empty()) {
        application().log().Warning("RandomBonus: '" + gameObject().name() +
                                    "' has no bonus to launch; nothing flies.");
        return;
    }
    // Range has to leave out its upper bound: three entries give 0, 1 or 2.
    bonusObjectCursor =
        application().random().Range(0, static_cast<std::int32_t>(bonusObjects.size()));
    const RandomBonusObject& chosen = bonusObjects[static_cast<std::size_t>(bonusObjectCursor)];
    onBonusLaunched.Invoke(chosen.GetBonusText(), chosen.GetCurrencyName());
}

void RandomBonus::PickUpBonus() {
    if (bonusObjectCursor < 0 ||
        static_cast<std::size_t>(bonusObjectCursor) >= bonusObjects.size()) {
        application().log().Warning("RandomBonus: '" + gameObject().name() + "' has no bonus " +
                                    std::to_string(bonusObjectCursor) + "; nothing is paid.");
        return;
    }
    // Lives until the function returns, so the listeners called below still run within the
    // transaction.
    const engine::SaveTransaction payment(application().store());
    const RandomBonusObject& entry = bonusObjects[static_cast<std::size_t>(bonusObjectCursor)];
    const engine::BigInteger paid = entry.AddBonus();
    onBonusPaid.Invoke(paid, entry.GetCurrencyName());
}

}  // namespace game
