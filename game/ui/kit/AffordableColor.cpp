/*
 * Amounts from the currency's signal and from Refresh meet in Show, which asks for the price
 * afresh and touches the button only when the answer flips. Enabling looks at once, since currency
 * changes go unheard while disabled.
 */
#include "game/ui/kit/AffordableColor.h"

namespace game::ui {

void AffordableColor::OnEnable() {
    if (Currency* c = currency.get())
        amountChanged = c->onCurencyChanged.Subscribe<&AffordableColor::OnAmount>(this);
    Refresh();
}

void AffordableColor::OnDisable() {
    amountChanged.Reset();
}

void AffordableColor::Refresh() {
    if (const Currency* c = currency.get()) Show(c->GetCurrency());
}

void AffordableColor::OnAmount(const engine::BigInteger& amount) {
    Show(amount);
}

void AffordableColor::Show(const engine::BigInteger& amount) {
    if (!priceOf) return;
    // An exact match pays: 100 held at a price of 100 gives state 0.
    const int state = amount >= priceOf() ? 0 : 1;
    if (state == shown) return;
    shown = state;
    if (ChoseColor* c = chooser.get()) c->SetColor(state);
    if (engine::Component* h = highlight.get()) h->SetEnabled(state == 0);
}

}  // namespace game::ui
