/*
 * Builds the fuel card once and wires it; afterwards the card runs on its own. A FuelShop on the
 * card listens to the fuel system and writes the labels and the bar, while the buttons call back
 * into that shop, which passes the request to the fuel system. The resulting data change is what
 * redraws the numbers, so no button touches a label itself. The price buttons also watch the same
 * data signal to keep their affordable colour right.
 */
#include "game/ui/fuel/FuelPanel.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectMask.h"
#include "game/ui/kit/AffordableColor.h"
#include "game/ui/kit/UiKit.h"
#include "game/ui/widgets/GaugeSpan.h"

namespace game {

using engine::TextAnchor;
using ui::ButtonRole;
using ui::IconKind;
using ui::TextRole;

FuelPanel AddFuelPanel(engine::Scene& scene, engine::GameObject& parent, FuelSystem& fuelSystem) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    engine::GameObject& panel = kit.Card(parent, "FuelPanel");
    auto& shop = panel.AddComponent<FuelShop>();
    shop.fuelSystem = &fuelSystem;
    // The button callbacks can outlive the shop, so they capture this reference and look the shop
    // up at each click; once it is gone a click does nothing.
    const engine::Ref<FuelShop> target(&shop);

    // What the tank holds and how long it lasts, on one line.
    engine::GameObject& state = kit.Row(panel, "FuelState", look.gap);
    engine::Text& amounts = kit.Label(state, "FuelAndTankSizeText", TextRole::Counter, "");
    amounts.color = look.label;
    ui::Kit::Grow(amounts.gameObject(), 1, -1);
    engine::Text& workTime =
        kit.Label(state, "FuelWorkTimeText", TextRole::Note, "", TextAnchor::MiddleRight);

    // The gauge: a fill grows from the left of a dark track, eased so that a refill visibly
    // pours in. The fill is as wide as the track and slides in from the left under the
    // track's mask, so a full tank covers the track exactly and nothing stands out of it.
    engine::GameObject& track = kit.Box(panel, "FuelBar");
    kit.Size(track, {-1, look.gaugeHeight}, {-1, look.gaugeHeight});
    auto& trackImage = track.AddComponent<engine::Image>();
    trackImage.color = look.track;
    trackImage.cornerRadius = look.gaugeCorner;
    trackImage.raycastTarget = false;
    track.AddComponent<engine::RectMask>();
    // The card is taken to be 1000 units wide with the padding on both sides, so a padding of 40
    // would give a track of 920. The fill's width and its end position both use this number and
    // must stay equal.
    const float trackWidth = 1000 - 2 * look.padding;
    engine::GameObject& fillObject = kit.Box(track, "FuelBarFill");
    auto& fillRect = *fillObject.GetComponent<engine::RectTransform>();
    // The fill hangs from the track's left edge at full height, and its pivot is its own right
    // edge, so its x position is exactly the length that shows. At 0 it lies wholly left of the
    // track and the mask hides it; at half of trackWidth its right edge stands mid-track; at
    // trackWidth it covers the track. Another pivot would need other end positions below.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.pivot = {1, 0.5f};
    fillRect.sizeDelta = {trackWidth, 0};
    fillRect.anchoredPosition = {0, 0};
    auto& fillImage = fillObject.AddComponent<engine::Image>();
    fillImage.color = look.buy;
    fillImage.cornerRadius = look.gaugeCorner;
    fillImage.raycastTarget = false;
    auto& bar = track.AddComponent<SimpleProgressBar>();
    bar.progressRect = &fillRect;
    bar.minAnchPosition = {0, 0};
    bar.maxAnchPosition = {trackWidth, 0};
    bar.updateEveryFrame = true;
    bar.smoothnessSpeed = look.gaugeEasing;
    auto& span = track.AddComponent<GaugeSpan>();
    span.bar = &bar;
    span.track = track.GetComponent<engine::RectTransform>();
    span.fillsTrack = true;

    const engine::Ref<engine::Image> fillRef(&fillImage);
    const engine::Color full = look.buy, empty = look.warning;
    // The colour changes on these two signals alone, so a fill that has turned to the warning
    // colour keeps it until the full signal comes. FuelShop stays subscribed to the tank while the
    // card is hidden, so the colour is already right when the card opens again.
    shop.onTankEmpty.AddListener([fillRef, empty] {
        if (engine::Image* m = fillRef.get()) m->color = empty;
    });
    shop.onTankFull.AddListener([fillRef, full] {
        if (engine::Image* m = fillRef.get()) m->color = full;
    });

    ui::ButtonParts fill = kit.Button(panel, "FuelFillButton", ButtonRole::Buy, "Fill", [target] {
        if (FuelShop* s = target.get()) s->Fill(false);
    });
    fill.label.gameObject().SetName("FuelFillText");
    // A bigger tank, for money or for gems.
    engine::GameObject& upgrades = kit.Row(panel, "FuelUpgrades", look.gap);
    upgrades.GetComponent<engine::LayoutGroup>()->childExpandWidth = true;
    kit.Label(upgrades, "FuelUpgradeText", TextRole::Body, "Bigger tank");
    ui::ButtonParts upgrade =
        kit.PriceButton(upgrades, "FuelUpgradeButton", ButtonRole::Buy, IconKind::Coin, [target] {
            if (FuelShop* s = target.get()) s->Upgrade(false);
        });
    upgrade.label.gameObject().SetName("FuelUpgradePriceText");
    ui::ButtonParts donate = kit.PriceButton(upgrades, "FuelDonateUpgradeButton",
                                             ButtonRole::Premium, IconKind::Gem, [target] {
                                                 if (FuelShop* s = target.get()) s->Upgrade(true);
                                             });
    donate.label.gameObject().SetName("FuelDonateUpgradePriceText");
    const engine::Ref<FuelSystem> tank(&fuelSystem);
    // The price is asked for through a callback because it rises with each upgrade; a number
    // captured here would go stale. If the fuel system is gone the price reads as 0.
    kit.ShowAffordable(upgrade, look.buy, fuelSystem.moneyCurrency.get(), [tank] {
        const FuelSystem* f = tank.get();
        return f ? f->GetUpgradePrice() : engine::BigInteger(0);
    });
    kit.ShowAffordable(donate, look.premium, fuelSystem.donateCurrency.get(), [tank] {
        const FuelSystem* f = tank.get();
        return f ? engine::BigInteger(f->GetDonateUpgradePrice()) : engine::BigInteger(0);
    });
    // An upgrade raises the next price.
    for (ui::ButtonParts* button : {&upgrade, &donate})
        if (auto* affordable = button->object.GetComponent<ui::AffordableColor>())
            affordable->WatchPrice(fuelSystem.onDataChanged);

    // FuelShop skips a label or bar that is not set, so one left out here would stay blank without
    // any error.
    shop.fuelAndTankSizeText = &amounts;
    shop.fuelWorkTimeText = &workTime;
    shop.fuelProgressBar = &bar;
    shop.upgradePriceText = &upgrade.label;
    shop.donateUpgradePriceText = &donate.label;
    // The order must match the fields of FuelPanel: several neighbours share a type, so two
    // swapped buttons or prices would still compile.
    return {panel,     shop,         amounts,     workTime,      bar,         fillImage,
            fill.rect, upgrade.rect, donate.rect, upgrade.label, donate.label};
}

}  // namespace game
