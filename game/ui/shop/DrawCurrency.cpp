/*
 * Polls the currency every frame and rewrites the label only when the amount changed; the refusal
 * animation instead comes from a subscription held between OnEnable and OnDisable.
 */
#include "game/ui/shop/DrawCurrency.h"

#include "game/core/ConvertBigIntToString.h"

namespace game {

void DrawCurrency::OnEnable() {
    if (Currency* c = currency.get())
        shortage = c->onHasNotCurrency.Subscribe<&DrawCurrency::OnHasNotCurrency>(this);
}

void DrawCurrency::OnDisable() {
    shortage.Reset();
}

void DrawCurrency::Update() {
    const Currency* c = currency.get();
    engine::Text* text = textCurrency.get();
    if (!c || !text) return;
    const engine::BigInteger amount = c->GetCurrency();
    // hasShown forces the first write, even if the amount equals the initial value of shown.
    if (hasShown && amount == shown) return;
    text->SetText(ConvertBigIntToString::ToLongString(amount));
    shown = amount;
    hasShown = true;
}

void DrawCurrency::OnHasNotCurrency() {
    if (engine::Animator* animator = onHasNotCurrencyAnimator.get())
        animator->SetTrigger(onHasNotCurrencyAnimator_TriggerName);
}

}  // namespace game
