/*
 * Finds the cheapest purchase open to the player and keeps it current. Awake subscribes to the
 * signals of the listed objects, and those signals lead back to Refresh. Refresh scans the whole
 * list afresh, then stores the object, price and place and tells listeners when the object or
 * price differs.
 */
#include "game/economy/NextPurchase.h"

#include <utility>

#include "game/economy/Equipment.h"
#include "game/economy/LevelScale.h"

namespace game {

namespace {

bool PredecessorOwned(const BuyableObject& object) {
    const BuyableObject* previous = object.prevBuyableObject.get();
    return !previous || previous->IsPurchased();
}

}  // namespace

void NextPurchase::Awake() {
    changes.clear();
    for (const engine::Ref<BuyableObject>& ref : buyables) {
        BuyableObject* object = ref.get();
        if (!object) continue;
        changes.push_back(object->onPurchased.Subscribe<&NextPurchase::OnChange>(this));
        changes.push_back(object->onAvailable.Subscribe<&NextPurchase::OnAvailable>(this));
        if (auto* piece = dynamic_cast<Equipment*>(object))
            changes.push_back(piece->onUpgraded.Subscribe<&NextPurchase::OnChange>(this));
    }
}

void NextPurchase::Refresh() {
    BuyableObject* best = nullptr;
    // A mine's price is parsed into `minePrice`; a machine's is its kept one.
    engine::BigInteger minePrice;
    engine::BigInteger bestMinePrice;
    const engine::BigInteger* bestPrice = nullptr;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < buyables.size(); ++i) {
        BuyableObject* object = buyables[i].get();
        if (!object || !PredecessorOwned(*object)) continue;
        const engine::BigInteger* price = nullptr;
        if (auto* piece = dynamic_cast<Equipment*>(object)) {
            // An owned machine stays a candidate for its next level until the cap, while an owned
            // mine drops out below.
            if (piece->level >= kLevelCap) continue;
            price = &piece->CurrentPrice();
        } else {
            if (object->IsPurchased()) continue;
            minePrice = object->GetPrice();
            price = &minePrice;
        }
        if (!best || *price < *bestPrice) {
            best = object;
            bestIndex = i;
            // The next mine overwrites minePrice, so a winning price is swapped into bestMinePrice
            // and bestPrice points there. With mines at 500 and then 800, the 800 lands in
            // minePrice and is still compared with 500.
            if (price == &minePrice) {
                std::swap(bestMinePrice, minePrice);
                price = &bestMinePrice;
            }
            bestPrice = price;
        }
    }
    // With no candidate bestPrice is null, and the !best test keeps it from being read.
    if (best == cheapest.get() && (!best || *bestPrice == cheapestPrice)) return;
    cheapest = best;
    cheapestPrice = best ? *bestPrice : engine::BigInteger(0);
    cheapestIndex = bestIndex;
    onNextChanged.Invoke();
}

}  // namespace game
