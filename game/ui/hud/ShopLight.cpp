#include "game/ui/hud/ShopLight.h"

#include <cstdint>
#include <limits>

namespace game::ui {

namespace {

// The rules compare with 64-bit values: a price past them is held at the largest, and Light
// checks the whole price before it lights.
std::int64_t Threshold(const engine::BigInteger& price) {
    std::int64_t value = std::numeric_limits<std::int64_t>::max();
    if (price < engine::BigInteger(value)) value = price.ToInt64();
    return value;
}

}  // namespace

void ShopLight::Start() {
    if (NextPurchase* next = nextPurchase.get())
        nextChanged = next->onNextChanged.Subscribe<&ShopLight::OnNextChanged>(this);
    if (ColorShineSingle* s = shine.get()) s->SetEnabled(false);
    OnNextChanged();
}

void ShopLight::OnNextChanged() {
    const NextPurchase* next = nextPurchase.get();
    CurrencyEvents* watch = rules.get();
    if (next && watch && watch->curencyEvents.size() >= 2) {
        const std::int64_t price =
            next->next() ? Threshold(next->price()) : std::numeric_limits<std::int64_t>::max();
        watch->curencyEvents[0].comparedValue = price - 1;
        watch->curencyEvents[1].comparedValue = price;
    }
    // The rules hear only changes of the money; a new price is judged against what is there.
    const Currency* wallet = money.get();
    if (next && next->next() && wallet && wallet->GetCurrency() >= next->price()) {
        Light();
    } else {
        Dim();
    }
}

void ShopLight::Light() {
    const NextPurchase* next = nextPurchase.get();
    const Currency* wallet = money.get();
    if (lit || !next || !next->next() || !wallet || wallet->GetCurrency() < next->price()) return;
    lit = true;
    if (ColorShineSingle* s = shine.get()) {
        s->SetEnabled(true);
        s->Shine();
    }
}

void ShopLight::Dim() {
    if (!lit) return;
    lit = false;
    if (ColorShineSingle* s = shine.get()) s->SetEnabled(false);
}

void ShopLight::Update() {
    if (!lit) return;
    ColorShineSingle* s = shine.get();
    if (s && !s->shineNow) s->Shine();
}

}  // namespace game::ui
