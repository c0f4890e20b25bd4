/*
 * Two paths keep the goal chip current: the purchase's signal rewrites the texts, and the late
 * update compares the chip's visibility with what was last applied. Start runs both once, so
 * nothing waits for a first signal.
 */
#include "game/ui/hud/NextGoalView.h"

#include "game/core/ConvertBigIntToString.h"

namespace game::ui {

void NextGoalView::Start() {
    if (NextPurchase* next = nextPurchase.get())
        nextChanged = next->onNextChanged.Subscribe<&NextGoalView::OnNextChanged>(this);
    OnNextChanged();
    LateUpdate();
}

void NextGoalView::OnNextChanged() {
    const NextPurchase* next = nextPurchase.get();
    const BuyableObject* goal = next ? next->next() : nullptr;
    if (!goal) return;
    if (engine::Text* name = nameLabel.get())
        name->SetText(prefix + (nameOf ? nameOf(*goal) : goal->buyableObjectName));
    if (engine::Text* price = priceLabel.get())
        price->SetText(ConvertBigIntToString::ToLongString(next->price()));
}

void NextGoalView::LateUpdate() {
    const engine::GameObject* finger = tutorialFinger.get();
    const NextPurchase* next = nextPurchase.get();
    const bool show = (!finger || !finger->activeSelf()) && next && next->next();
    // `shown` starts at -1, which equals neither 0 nor 1, so the first pass always sets the chip.
    if (static_cast<int>(show) == shown) return;
    shown = show ? 1 : 0;
    if (engine::GameObject* c = chip.get()) c->SetActive(show);
}

}  // namespace game::ui
