#include "game/world/MoneyCounter.h"

#include "game/core/ConvertBigIntToString.h"

namespace game {

void MoneyCounter::OnEnable() {
    Currency* c = currency.get();
    if (!c) return;
    changes = c->onCurencyChanged.Subscribe<&MoneyCounter::OnAmountChanged>(this);
    // An amount that changed while hidden shows the moment the counter is back.
    OnAmountChanged(c->GetCurrency());
}

void MoneyCounter::OnDisable() {
    changes.Reset();
}

// The currency may load its amount after this counter was enabled.
void MoneyCounter::Start() {
    if (const Currency* c = currency.get()) OnAmountChanged(c->GetCurrency());
}

void MoneyCounter::OnAmountChanged(const engine::BigInteger& amount) {
    if (hasShown && amount == shown) return;
    engine::Text* text = label.get();
    if (!text) return;
    shown = amount;
    hasShown = true;
    ++builds;
    text->SetText(ConvertBigIntToString::ToLongString(amount));
}

}  // namespace game
