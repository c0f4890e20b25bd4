/*
 * Restores, sells and announces an object that is bought once. Awake hooks it to its predecessor's
 * onPurchased, Start reads the stored flag, and Upgrade pays before UpgradeComplete sets, saves
 * and announces that flag. The announcement in turn reaches MakeAvailable on the objects waiting
 * for this one.
 */
#include "game/economy/BuyableObject.h"

#include "engine/app/Application.h"
#include "game/core/GameSettings.h"
#include "game/economy/Currency.h"
#include "game/services/MyAnalytics.h"

namespace game {

BuyableObject::BigInteger BuyableObject::GetPrice() const {
    return BigInteger::ParseOrZero(startPrice);
}

BuyableObject::BigInteger BuyableObject::GetDonatePrice() const {
    return BigInteger::ParseOrZero(donatePrice);
}

void BuyableObject::Awake() {
    SubscribeToPredecessor();
}

void BuyableObject::Start() {
    if (!GameSettings::GetSaveLoadGameData()) return;
    // Only the exact text counts: anything else a damaged save holds reads as not bought.
    if (application().store().GetString(PurchasedKey(), "FALSE") == "TRUE") {
        // Set first, because UpdateSubscribersData announces a purchase only when the flag is
        // already true.
        purchased = true;
        UpdateSubscribersData();
    }
}

bool BuyableObject::HasUnpurchasedPredecessor() const {
    const BuyableObject* previous = prevBuyableObject.get();
    // A null predecessor blocks nothing, so the first object of a chain can be bought straight
    // away.
    return previous && !previous->purchased;
}

void BuyableObject::SubscribeToPredecessor() {
    BuyableObject* previous = prevBuyableObject.get();
    if (!previous) return;
    availability = previous->onPurchased.Subscribe<&BuyableObject::MakeAvailable>(this);
}

void BuyableObject::MakeAvailable() {
    onAvailable.Invoke(true);
}

void BuyableObject::AnnouncePurchase() {
    onPurchased.Invoke();
    purchasedEditorEvent.Invoke();
}

bool BuyableObject::Upgrade(bool donate) {
    if (purchased || HasUnpurchasedPredecessor()) return false;
    // The price and the purchase become durable together.
    const engine::SaveTransaction action(application().store());
    Currency& currency = donate ? *donateCurrency : *moneyCurency;
    if (!currency.Buy(donate ? GetDonatePrice() : GetPrice())) return false;
    UpgradeComplete();
    return true;
}

void BuyableObject::UpgradeComplete() {
    // Precedes the announcement, so a listener that tries to buy a successor at once finds this
    // predecessor owned.
    purchased = true;
    if (GameSettings::GetSaveLoadGameData())
        application().store().SetString(PurchasedKey(), "TRUE");
    if (MyAnalytics* analytics = MyAnalytics::Instance()) analytics->EquipmentBuy(mineNumber, 0, 1);
    AnnouncePurchase();
}

void BuyableObject::UpdateSubscribersData() {
    // The editor event goes out here only if onPurchased has a subscriber, since AnnouncePurchase
    // raises both; UpgradeComplete raises them regardless.
    if (purchased && onPurchased.HasSubscribers()) AnnouncePurchase();
    if (onAvailable.HasSubscribers()) {
        if (const BuyableObject* previous = prevBuyableObject.get())
            onAvailable.Invoke(previous->purchased);
    }
}

}  // namespace game
