/*
 * Writes the current money and premium tax into two labels and forwards payments to the Tax.
 * Enabling writes both labels at once and starts the repeating refresh; disabling stops it, so
 * enabling again does not stack a second one.
 */
#include "game/ui/fuel/TaxUI.h"

#include <string>

#include "engine/routine/EverySeconds.h"
#include "game/core/ConvertBigIntToString.h"

namespace game {

void TaxUI::OnEnable() {
    UpdatePriceTexts();
    StartCoroutine(UpdatePricesNumerator());
}

// Disabling alone would leave the refresh running behind a closed panel.
void TaxUI::OnDisable() {
    StopAllCoroutines();
}

void TaxUI::UpdatePriceTexts() {
    // Without a Tax the labels keep their last text; a missing label skips only itself.
    const Tax* shown = tax.get();
    if (!shown) return;
    if (engine::Text* text = moneyPayText.get())
        text->SetText(ConvertBigIntToString::ToLongString(shown->GetPrice()));
    if (engine::Text* text = donatePayText.get()) text->SetText(std::to_string(shown->GetDonate()));
}

engine::Routine TaxUI::UpdatePricesNumerator() {
    return engine::EverySeconds(*this, 1, "UpdatePricesNumerator", [this] { UpdatePriceTexts(); });
}

void TaxUI::Pay(bool donate) {
    Tax* payee = tax.get();
    if (!payee) return;
    if (donate) {
        payee->PayDonate();
    } else {
        payee->PayMoney();
    }
}

}  // namespace game
