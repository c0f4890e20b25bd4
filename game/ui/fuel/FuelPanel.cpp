/*
 * Builds the fuel panel's object tree in code and wires it to a FuelShop on the panel's root. Taps
 * run from a button's click handler into FuelShop, which calls the fuel system; fresh numbers come
 * back through the text and bar references handed to the shop near the end. Handlers hold
 * engine::Ref handles rather than plain references, so one that outlives its target does nothing.
 */
#include "game/ui/fuel/FuelPanel.h"

#include "engine/scene/Scene.h"
#include "game/ui/fuel/PanelParts.h"

namespace game {

using namespace panel_parts;

namespace {

constexpr float kWidth = 1000, kHeight = 700;
// Both the track's width and the marker's travel, so the marker's full position stays at the
// track's right end when this changes.
constexpr float kBarWidth = 880;

// A label stretched over its button, the caption above and the price below.
engine::Text& AddButtonLine(engine::Scene& scene, engine::GameObject& button,
                            const std::string& name, const std::string& text, int fontSize,
                            float top, float height) {
    // The two lines must not overlap within the 150-unit button: the caption takes 14 to 64 from
    // the top (14 + 50), the price 70 to 134 (70 + 64).
    engine::Text& label = AddLabel(scene, button, name, text, fontSize, true, kLabel);
    PlaceFromTop(*label.gameObject().GetComponent<engine::RectTransform>(), top, 0, {420, height});
    return label;
}

}  // namespace

FuelPanel AddFuelPanel(engine::Scene& scene, engine::GameObject& parent, FuelSystem& fuelSystem) {
    engine::GameObject& panel = AddPanel(scene, parent, "FuelPanel", {kWidth, kHeight}, {0, 80});
    auto& shop = panel.AddComponent<FuelShop>();
    shop.fuelSystem = &fuelSystem;
    const engine::Ref<FuelShop> target(&shop);

    engine::Text& title = AddLabel(scene, panel, "FuelTitle", "Fuel", 60, true, kLabel);
    PlaceFromTop(*title.gameObject().GetComponent<engine::RectTransform>(), 30, 0, {900, 80});

    engine::Text& amounts = AddLabel(scene, panel, "FuelAndTankSizeText", "", 48, true, kLabel);
    PlaceFromTop(*amounts.gameObject().GetComponent<engine::RectTransform>(), 120, 0, {900, 64});

    engine::Text& workTime = AddLabel(scene, panel, "FuelWorkTimeText", "", 36, false, kDim);
    PlaceFromTop(*workTime.gameObject().GetComponent<engine::RectTransform>(), 190, 0, {900, 50});

    // No interface element clips its children, so the bar is a gauge: a marker slides along
    // a track instead of a fill that would stick out of it.
    engine::GameObject& track = scene.CreateGameObject("FuelBar", &panel);
    auto& trackRect = track.AddComponent<engine::RectTransform>();
    PlaceFromTop(trackRect, 268, 0, {kBarWidth, 40});
    auto& trackImage = track.AddComponent<engine::Image>();
    trackImage.color = kTrack;
    trackImage.cornerRadius = 20;
    trackImage.raycastTarget = false;
    engine::GameObject& marker = scene.CreateGameObject("FuelBarMarker", &track);
    auto& markerRect = marker.AddComponent<engine::RectTransform>();
    // Anchored to the middle of the track's left edge, so the bar's x positions count from there:
    // 0 is the empty end, 880 the full end.
    markerRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    markerRect.sizeDelta = {56, 72};
    auto& markerImage = marker.AddComponent<engine::Image>();
    markerImage.color = kBuy;
    markerImage.cornerRadius = 20;
    markerImage.raycastTarget = false;
    auto& bar = track.AddComponent<SimpleProgressBar>();
    bar.progressRect = &markerRect;
    bar.minAnchPosition = {0, 0};
    bar.maxAnchPosition = {kBarWidth, 0};

    const engine::Ref<engine::Image> markerRef(&markerImage);
    // The warning colour stays until onTankFull fires; the shop's ordinary data updates move the
    // marker but do not recolour it.
    shop.onTankEmpty.AddListener([markerRef] {
        if (engine::Image* m = markerRef.get()) m->color = kWarning;
    });
    shop.onTankFull.AddListener([markerRef] {
        if (engine::Image* m = markerRef.get()) m->color = kBuy;
    });

    const PanelButton fill = AddButton(scene, panel, "FuelFillButton", kBuy, [target] {
        if (FuelShop* s = target.get()) s->Fill(false);
    });
    PlaceFromTop(fill.rect, 350, 0, {900, 140});
    engine::Text& fillCaption =
        AddLabel(scene, fill.rect.gameObject(), "FuelFillText", "Fill", 60, true, kLabel);
    PlaceFromTop(*fillCaption.gameObject().GetComponent<engine::RectTransform>(), 0, 0, {900, 140});

    const PanelButton upgrade = AddButton(scene, panel, "FuelUpgradeButton", kBuy, [target] {
        if (FuelShop* s = target.get()) s->Upgrade(false);
    });
    // The two upgrade buttons share a row: 440 wide and centred at -230 and 230, they span -450 to
    // -10 and 10 to 450. That leaves a gap of 20 and lines their outer edges up with the 900-wide
    // fill button.
    PlaceFromTop(upgrade.rect, 520, -230, {440, 150});
    AddButtonLine(scene, upgrade.rect.gameObject(), "FuelUpgradeText", "Bigger tank", 32, 14, 50);
    engine::Text& price =
        AddButtonLine(scene, upgrade.rect.gameObject(), "FuelUpgradePriceText", "", 44, 70, 64);

    const PanelButton donate =
        AddButton(scene, panel, "FuelDonateUpgradeButton", kPremium, [target] {
            if (FuelShop* s = target.get()) s->Upgrade(true);
        });
    PlaceFromTop(donate.rect, 520, 230, {440, 150});
    AddButtonLine(scene, donate.rect.gameObject(), "FuelDonateUpgradeText", "Bigger tank", 32, 14,
                  50);
    engine::Text& donatePrice = AddButtonLine(scene, donate.rect.gameObject(),
                                              "FuelDonateUpgradePriceText", "", 44, 70, 64);

    // The amounts, work time and both prices were created blank; FuelShop::DataUpdate writes them
    // through these references and skips whichever is unset.
    shop.fuelAndTankSizeText = &amounts;
    shop.fuelWorkTimeText = &workTime;
    shop.fuelProgressBar = &bar;
    shop.upgradePriceText = &price;
    shop.donateUpgradePriceText = &donatePrice;
    // Filled by position, so the order must match the fields of FuelPanel. Swapping two neighbours
    // of one type, such as upgrade.rect and donate.rect, would still compile and hand callers the
    // wrong button.
    return {panel,     shop,         amounts,     workTime, bar,        markerImage,
            fill.rect, upgrade.rect, donate.rect, price,    donatePrice};
}

}  // namespace game
