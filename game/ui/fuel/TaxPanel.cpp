/*
 * Builds the tax card with its two payment buttons and hands the price labels to a TaxUI on the
 * same card, which keeps them current. A click goes to TaxUI::Pay, with false for money and true
 * for gems.
 */
#include "game/ui/fuel/TaxPanel.h"

#include <string>

#include "engine/scene/Scene.h"
#include "game/ui/kit/UiKit.h"

namespace game {

using engine::TextAnchor;
using ui::ButtonRole;
using ui::IconKind;
using ui::TextRole;

TaxPanel AddTaxPanel(engine::Scene& scene, engine::GameObject& parent, Tax& tax) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    engine::GameObject& panel = kit.Card(parent, "TaxPanel");
    auto& ui = panel.AddComponent<TaxUI>();
    ui.tax = &tax;
    // Looked up at each click, so a callback that outlives the TaxUI does nothing.
    const engine::Ref<TaxUI> target(&ui);

    kit.Label(panel, "TaxPayText", TextRole::Heading, "Pay the tax", TextAnchor::MiddleCenter);
    engine::GameObject& choices = kit.Row(panel, "TaxChoices", look.gap);
    choices.GetComponent<engine::LayoutGroup>()->childExpandWidth = true;
    ui::ButtonParts pay =
        kit.PriceButton(choices, "TaxPayButton", ButtonRole::Buy, IconKind::Coin, [target] {
            if (TaxUI* t = target.get()) t->Pay(false);
        });
    pay.label.gameObject().SetName("TaxMoneyPayText");
    ui::ButtonParts donate = kit.PriceButton(choices, "TaxDonatePayButton", ButtonRole::Premium,
                                             IconKind::Gem, [target] {
                                                 if (TaxUI* t = target.get()) t->Pay(true);
                                             });
    donate.label.gameObject().SetName("TaxDonatePayText");
    const engine::Ref<Tax> owed(&tax);
    // Only the gem button is coloured by what the player can afford; the money tax is itself a
    // share of the money held. A missing tax counts as a price of 0.
    kit.ShowAffordable(donate, look.premium, tax.donateCurrency.get(), [owed] {
        const Tax* t = owed.get();
        return t ? engine::BigInteger(t->GetDonate()) : engine::BigInteger(0);
    });

    ui.moneyPayText = &pay.label;
    ui.donatePayText = &donate.label;
    // The order must match TaxPanel's fields: the two buttons share a type, as do the two labels,
    // so a swap would compile unnoticed.
    return {panel, ui, pay.rect, donate.rect, pay.label, donate.label};
}

}  // namespace game
