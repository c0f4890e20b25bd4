#include "game/economy/NextPurchase.h"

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
    engine::BigInteger bestPrice;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < buyables.size(); ++i) {
        BuyableObject* object = buyables[i].get();
        if (!object || !PredecessorOwned(*object)) continue;
        engine::BigInteger price;
        if (auto* piece = dynamic_cast<Equipment*>(object)) {
            if (piece->level >= kLevelCap) continue;
            price = piece->GetPriceByLevel(piece->level);
        } else {
            if (object->IsPurchased()) continue;
            price = object->GetPrice();
        }
        if (!best || price < bestPrice) {
            best = object;
            bestPrice = std::move(price);
            bestIndex = i;
        }
    }
    if (best == cheapest.get() && (!best || bestPrice == cheapestPrice)) return;
    cheapest = best;
    cheapestPrice = best ? std::move(bestPrice) : engine::BigInteger(0);
    cheapestIndex = bestIndex;
    onNextChanged.Invoke();
}

}  // namespace game
