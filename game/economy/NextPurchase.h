#pragma once

#include <cstddef>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/SubscriberList.h"
#include "engine/signal/Subscription.h"
#include "game/economy/BuyableObject.h"

namespace game {

// The cheapest purchase the player can make now with money: a mine whose predecessor is
// owned, or the next level of a machine that can be bought or upgraded. It looks again
// whenever one of `buyables` is bought, upgraded or becomes available, never per frame, and
// announces onNextChanged when the purchase or its price changed.
class NextPurchase : public engine::Component {
public:
    // Authored: the mines and their machines, in unlocking order (ties go to the first).
    std::vector<engine::Ref<BuyableObject>> buyables;

    engine::SubscriberList<> onNextChanged;

    // Null when nothing is left to buy.
    BuyableObject* next() const { return cheapest.get(); }
    const engine::BigInteger& price() const { return cheapestPrice; }
    // The place of `next` in `buyables`.
    std::size_t index() const { return cheapestIndex; }

    void Refresh();

protected:
    void Awake() override;
    void Start() override { Refresh(); }

private:
    void OnChange() { Refresh(); }
    void OnAvailable(bool) { Refresh(); }

    std::vector<engine::Subscription> changes;
    engine::Ref<BuyableObject> cheapest;
    engine::BigInteger cheapestPrice;
    std::size_t cheapestIndex = 0;
};

}  // namespace game
