#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/FuelSystem.h"
#include "game/ui/widgets/SimpleProgressBar.h"

namespace game {

// The fuel tank's panel: fuel against tank size, how long it lasts at the current combined
// profit, a fill bar and the next tank upgrade's prices. Its buttons upgrade and fill the
// tank; it passes the tank's empty and full signals on to the scene's wiring.
class FuelShop : public engine::Component {
public:
    // Authored.
    engine::Ref<FuelSystem> fuelSystem;
    engine::Ref<engine::Text> fuelAndTankSizeText;
    engine::Ref<engine::Text> fuelWorkTimeText;
    engine::Ref<SimpleProgressBar> fuelProgressBar;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::Text> donateUpgradePriceText;
    engine::EditorEvent<> onTankEmpty;
    engine::EditorEvent<> onTankFull;
    // Each time the panel is enabled, after its labels are drawn.
    engine::EditorEvent<> onFreeRefuel;

    // Both play one medium haptic tap, also when the tank's upgrade is refused. The labels
    // follow the fuel system's onDataChanged, not these calls.
    void Upgrade(bool donate);
    // Filling is free: `donate` is passed on and changes nothing.
    void Fill(bool donate);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataUpdate();
    void OnTankEmpty() { onTankEmpty.Invoke(); }
    void OnTankFull() { onTankFull.Invoke(); }

    engine::Subscription dataChanged;
    // The tank signals stay subscribed while the panel is hidden, so the scene's wiring (a
    // warning on the overlay) still hears an empty tank. Each enable replaces the pair made by
    // the last one instead of adding another: opening the panel twice must not fire the
    // editor events twice for one signal. They go when the panel goes.
    engine::Subscription tankEmpty;
    engine::Subscription tankFilled;
};

}  // namespace game
