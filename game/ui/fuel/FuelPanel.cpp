#include "game/ui/fuel/FuelPanel.h"

#include "engine/scene/Scene.h"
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
    const engine::Ref<FuelShop> target(&shop);

    // What the tank holds and how long it lasts, on one line.
    engine::GameObject& state = kit.Row(panel, "FuelState", look.gap);
    engine::Text& amounts = kit.Label(state, "FuelAndTankSizeText", TextRole::Counter, "");
    amounts.color = look.label;
    ui::Kit::Grow(amounts.gameObject(), 1, -1);
    engine::Text& workTime =
        kit.Label(state, "FuelWorkTimeText", TextRole::Note, "", TextAnchor::MiddleRight);

    // The gauge: a marker slides along a track, the track as wide as the panel gives it.
    engine::GameObject& track = kit.Box(panel, "FuelBar");
    kit.Size(track, {-1, look.gaugeHeight}, {-1, look.gaugeHeight});
    auto& trackImage = track.AddComponent<engine::Image>();
    trackImage.color = look.track;
    trackImage.cornerRadius = look.gaugeHeight / 2;
    trackImage.raycastTarget = false;
    engine::GameObject& marker = kit.Box(track, "FuelBarMarker");
    auto& markerRect =
        ui::Kit::Pin(marker, {0, 0.5f}, {0, 0.5f}, {look.gaugeMarker, look.gaugeHeight});
    auto& markerImage = marker.AddComponent<engine::Image>();
    markerImage.color = look.buy;
    markerImage.cornerRadius = look.gaugeHeight / 2;
    markerImage.raycastTarget = false;
    auto& bar = track.AddComponent<SimpleProgressBar>();
    bar.progressRect = &markerRect;
    bar.minAnchPosition = {0, 0};
    bar.maxAnchPosition = {1000 - 2 * look.padding - look.gaugeMarker, 0};
    auto& span = track.AddComponent<GaugeSpan>();
    span.bar = &bar;
    span.track = track.GetComponent<engine::RectTransform>();
    span.markerLength = look.gaugeMarker;

    const engine::Ref<engine::Image> markerRef(&markerImage);
    const engine::Color full = look.buy, empty = look.warning;
    shop.onTankEmpty.AddListener([markerRef, empty] {
        if (engine::Image* m = markerRef.get()) m->color = empty;
    });
    shop.onTankFull.AddListener([markerRef, full] {
        if (engine::Image* m = markerRef.get()) m->color = full;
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

    shop.fuelAndTankSizeText = &amounts;
    shop.fuelWorkTimeText = &workTime;
    shop.fuelProgressBar = &bar;
    shop.upgradePriceText = &upgrade.label;
    shop.donateUpgradePriceText = &donate.label;
    return {panel,     shop,         amounts,     workTime,      bar,         markerImage,
            fill.rect, upgrade.rect, donate.rect, upgrade.label, donate.label};
}

}  // namespace game
