/*
 * Maps purchase and availability to one of three looks. Waking records the original materials and
 * subscribes, the first frame reads the current state, and later events go through the same Apply
 * step, which skips repeated states.
 */
#include "game/world/PurchaseView.h"

namespace game {

void PurchaseView::Awake() {
    own.clear();
    // Empty renderers still get an entry, so own[i] always belongs to renderers[i]. The list must
    // not grow after this.
    for (const auto& r : renderers) own.push_back(r ? r->material : nullptr);
    if (BuyableObject* b = buyable.get()) {
        b->onPurchased.Add<&PurchaseView::OnPurchased>(this);
        b->onAvailable.Add<&PurchaseView::OnAvailable>(this);
        // Remembered separately so that the handlers are removed from the object they were added
        // to, even if buyable is changed later.
        subscribed = b;
    }
}

void PurchaseView::Start() {
    const BuyableObject* b = buyable.get();
    if (!b) {
        Apply(State::Shown);
        return;
    }
    if (b->IsPurchased()) {
        Apply(State::Shown);
        return;
    }
    const BuyableObject* previous = b->prevBuyableObject.get();
    // A thing without a predecessor is available from the start.
    OnAvailable(!previous || previous->IsPurchased());
}

void PurchaseView::OnDestroy() {
    if (BuyableObject* b = subscribed.get()) {
        b->onPurchased.Remove<&PurchaseView::OnPurchased>(this);
        b->onAvailable.Remove<&PurchaseView::OnAvailable>(this);
    }
    subscribed = nullptr;
}

void PurchaseView::OnPurchased() {
    Apply(State::Shown);
}

void PurchaseView::OnAvailable(bool available) {
    // A bought thing stays shown whatever its predecessor says.
    const BuyableObject* b = buyable.get();
    if (b && b->IsPurchased()) {
        Apply(State::Shown);
        return;
    }
    Apply(available && showGhost ? State::Ghost : State::Hidden);
}

void PurchaseView::Apply(State next) {
    // current starts as Shown, so without the applied flag a first call with Shown would be
    // skipped and an inactive model would stay hidden.
    if (applied && next == current) return;
    applied = true;
    current = next;
    if (engine::GameObject* m = model.get()) m->SetActive(next != State::Hidden);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        engine::MeshRenderer* r = renderers[i].get();
        if (!r) continue;
        // Without a ghost material the ghost state shows the model in its own materials.
        r->material = next == State::Ghost && ghostMaterial ? ghostMaterial : own[i];
    }
}

}  // namespace game
