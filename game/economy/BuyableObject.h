#pragma once

#include <string>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/SubscriberList.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Currency.h"

namespace game {

// Something on the site that is bought once (a mine). It becomes available when its
// predecessor is purchased; buying it unlocks whatever names it as predecessor. The purchase
// is kept under buyableObjectName + "_Purchased".
class BuyableObject : public engine::Component {
public:
    using BigInteger = engine::BigInteger;

    // Authored. Amounts are decimal texts, read each time they are used.
    std::string startPrice = "0";
    std::string donatePrice = "0";
    engine::Ref<Currency> moneyCurency;
    engine::Ref<Currency> donateCurrency;
    std::string buyableObjectName;
    engine::Ref<BuyableObject> prevBuyableObject;
    engine::EditorEvent<> purchasedEditorEvent;
    // Only analytics reads these.
    int mineNumber = 0;
    int equipmentNumber = 0;

    // Run time.
    bool purchased = false;
    engine::SubscriberList<> onPurchased;
    // Whether the predecessor is owned, so the object can be bought.
    engine::SubscriberList<bool> onAvailable;

    // The authored start price, which the mine panel shows; unreadable text counts as 0.
    BigInteger GetPrice() const;
    BigInteger GetDonatePrice() const;
    // Buys the object once with either currency, as one save transaction; false when it is
    // owned already, not yet available, or the currency is short (the currency announces that).
    virtual bool Upgrade(bool donate);
    // Re-announces the loaded state to everyone listening.
    virtual void UpdateSubscribersData();
    bool IsPurchased() const { return purchased; }

    std::string PurchasedKey() const { return buyableObjectName + "_Purchased"; }

protected:
    void Awake() override;
    void Start() override;

    bool HasUnpurchasedPredecessor() const;
    void SubscribeToPredecessor();
    void MakeAvailable();
    void AnnouncePurchase();

private:
    void UpgradeComplete();

    // Our MakeAvailable on the predecessor's onPurchased, taken out when this object goes.
    engine::Subscription availability;
};

}  // namespace game
