/*
 * Builds the tax panel from the shared panel parts and binds it to a Tax. Both buttons call the
 * same TaxUI::Pay, one with false for money and one with true for the premium currency, and the
 * two amount labels start empty until TaxUI writes them.
 */
#include "game/ui/fuel/TaxPanel.h"

#include <string>

#include "engine/scene/Scene.h"
#include "game/ui/fuel/PanelParts.h"

namespace game {

using namespace panel_parts;

namespace {

engine::Text& AddPlaced(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                        const std::string& text, int fontSize, float top, engine::Vector2 size) {
    engine::Text& label = AddLabel(scene, parent, name, text, fontSize, true, kLabel);
    PlaceFromTop(*label.gameObject().GetComponent<engine::RectTransform>(), top, 0, size);
    return label;
}

}  // namespace

TaxPanel AddTaxPanel(engine::Scene& scene, engine::GameObject& parent, Tax& tax) {
    engine::GameObject& panel = AddPanel(scene, parent, "TaxPanel", {1000, 500}, {0, 80});
    auto& ui = panel.AddComponent<TaxUI>();
    ui.tax = &tax;
    // The click handlers hold a Ref and test it, so a click with no TaxUI behind it does nothing.
    const engine::Ref<TaxUI> target(&ui);

    AddPlaced(scene, panel, "TaxTitle", "Tax", 60, 30, {900, 80});

    const PanelButton pay = AddButton(scene, panel, "TaxPayButton", kBuy, [target] {
        if (TaxUI* t = target.get()) t->Pay(false);
    });
    // The button is 440 wide and centred at -230, so it spans -450 to -10; its twin at +230 spans
    // 10 to 450, leaving a gap of 20.
    PlaceFromTop(pay.rect, 150, -230, {440, 300});
    AddPlaced(scene, pay.rect.gameObject(), "TaxPayText", "Pay", 48, 40, {420, 70});
    engine::Text& money =
        AddPlaced(scene, pay.rect.gameObject(), "TaxMoneyPayText", "", 52, 150, {420, 80});

    const PanelButton donate = AddButton(scene, panel, "TaxDonatePayButton", kPremium, [target] {
        if (TaxUI* t = target.get()) t->Pay(true);
    });
    PlaceFromTop(donate.rect, 150, 230, {440, 300});
    AddPlaced(scene, donate.rect.gameObject(), "TaxDonatePayCaption", "Pay", 48, 40, {420, 70});
    engine::Text& gems =
        AddPlaced(scene, donate.rect.gameObject(), "TaxDonatePayText", "", 52, 150, {420, 80});

    ui.moneyPayText = &money;
    ui.donatePayText = &gems;
    return {panel, ui, pay.rect, donate.rect, money, gems};
}

}  // namespace game
