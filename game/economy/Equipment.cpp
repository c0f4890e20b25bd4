/*
 * Runs a machine whose price and profit both follow from its level. Initialize restores the level,
 * and Upgrade pays for the next one, then lets UpgradeComplete raise it, store it and tell the
 * listeners. UpdateSubscribersData sends the whole current state, both after a load and after each
 * upgrade. The steps of UpgradeComplete depend on their order, because listeners read the level
 * while it runs.
 */
#include "game/economy/Equipment.h"

#include "engine/app/Application.h"
#include "game/core/GameSettings.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/LevelScale.h"
#include "game/services/MyAnalytics.h"

namespace game {

void Equipment::Initialize() {
    if (initialized) return;
    SubscribeToPredecessor();
    if (GameSettings::GetSaveLoadGameData()) {
        level = LoadStoredLevel(application().store(), application().log(), LevelKey(), kLevelCap,
                                levelRecovery);
        // Ownership follows from the stored level here: above 0 means bought, and no separate
        // purchase flag is read.
        if (level > 0) {
            purchased = true;
            UpdateSubscribersData();
        }
    }
    initialized = true;
}

Equipment::BigInteger Equipment::GetPriceByLevel(std::int32_t atLevel) const {
    if (atLevel == level) return CurrentPrice();
    return ScaleByLevel(BigInteger::ParseOrZero(startPrice), atLevel);
}

const Equipment::BigInteger& Equipment::CurrentPrice() const {
    // The memo starts at level -1, which no loaded level equals, so the first call computes. A
    // start price of 100 at level 2 gives 100 x 169 / 100 = 169. The returned reference points
    // into the memo, so its value changes when a later call recomputes.
    if (priceMemo.level != level || priceMemo.startPrice != startPrice) {
        priceMemo.price = ScaleByLevel(BigInteger::ParseOrZero(startPrice), level);
        priceMemo.level = level;
        priceMemo.startPrice = startPrice;
    }
    return priceMemo.price;
}

Equipment::BigInteger Equipment::GetProfit() const {
    return GetProfitByLevel(level);
}

Equipment::BigInteger Equipment::GetProfitByLevel(std::int32_t atLevel) const {
    try {
        // A start profit of 50 at level 3 earns 50 x 3 x 2 = 300, and level 0 earns nothing.
        return GetStartProfit() * static_cast<std::int64_t>(atLevel) * 2;
    } catch (const engine::BigIntegerFormatError&) {
        if (!startProfitReported) {
            startProfitReported = true;
            application().log().Error("Equipment: '" + buyableObjectName + "' start profit '" +
                                      startProfit + "' is not a number; it earns 0.");
        }
        return BigInteger();
    }
}

Equipment::BigInteger Equipment::GetStartProfit() const {
    return BigInteger::Parse(startProfit);
}

bool Equipment::Upgrade(bool donate) {
    if (HasUnpurchasedPredecessor()) return false;
    // Refused before anything is paid: no level goes past the cap.
    if (level >= kLevelCap) return false;
    // The price and the new level become durable together.
    const engine::SaveTransaction action(application().store());
    Currency& currency = donate ? *donateCurrency : *moneyCurency;
    if (!currency.Buy(donate ? GetDonatePrice() : GetPrice())) return false;
    UpgradeComplete();
    return true;
}

void Equipment::UpgradeComplete() {
    // Raised before onUpgraded fires, because the fuel system answers that by summing GetProfit
    // over its equipment and must count the new level.
    ++level;
    if (GameSettings::GetSaveLoadGameData()) {
        levelRecovery.BeforeOverwrite(application().store());
        application().store().SetInt(LevelKey(), level);
    }
    // On the first purchase this runs and so does the announcement in UpdateSubscribersData
    // below: listeners hear it twice, as they always have.
    if (!purchased && onPurchased.HasSubscribers()) AnnouncePurchase();
    onUpgraded.Invoke();
    if (MyAnalytics* analytics = MyAnalytics::Instance())
        analytics->EquipmentBuy(mineNumber, equipmentNumber, level);
    // Set only after the first-purchase check above, which needs the old value, and before
    // UpdateSubscribersData, which announces a purchase only when this is true.
    purchased = true;
    UpdateSubscribersData();
    // The world object subscribed to the tank status on the purchase above and learns it now.
    if (FuelSystem* fuel = FuelSystem::Instance()) fuel->SendTankStatusActions();
    // By now purchased is true on every path, so the step from level 0 to 1 is what marks the
    // first purchase.
    if (level == 1) onPurchasedFirstTime.Invoke();
}

void Equipment::MakeProfit() {
    const engine::SaveTransaction tap(application().store());
    moneyCurency->Add(GetProfit());
}

void Equipment::MakeProfit(std::int32_t multiplier) {
    const engine::SaveTransaction tap(application().store());
    moneyCurency->Add(GetProfit() * static_cast<std::int64_t>(multiplier));
}

void Equipment::UpdateSubscribersData() {
    onPriceChanged.Invoke(GetPrice());
    onProfitChanged.Invoke(GetProfit());
    onLevelChanged.Invoke(level);
    if (const BuyableObject* previous = prevBuyableObject.get())
        onAvailable.Invoke(previous->purchased);
    if (purchased && onPurchased.HasSubscribers()) AnnouncePurchase();
}

}  // namespace game
