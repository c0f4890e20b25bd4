#pragma once

#include <cstdint>
#include <string>

#include "game/core/StoredValues.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/EquipmentType.h"

namespace game {

// A piece of equipment: bought, then upgraded level by level. Level L costs
// startPrice x 13^L / 10^L money (or the flat donatePrice) and earns startProfit x L x 2.
// The level is kept under buyableObjectName + "_LVL".
class Equipment : public BuyableObject {
public:
    // Authored.
    std::string startProfit = "0";
    // The authored level, replaced by the stored one when the save switch is on (pinned to
    // 0..kLevelCap).
    std::int32_t level = 0;
    engine::EditorEvent<> onPurchasedFirstTime;
    // Carried with the scene data; nothing reads it.
    std::int32_t displayByLevel = 0;

    // Written by the equipment's world object; the shop panel picks its icon by it.
    EquipmentType eqType = EquipmentType::Excavator;

    // Run time.
    bool initialized = false;
    engine::SubscriberList<const BigInteger&> onPriceChanged;
    engine::SubscriberList<const BigInteger&> onProfitChanged;
    engine::SubscriberList<std::int32_t> onLevelChanged;
    // Every completed purchase or upgrade.
    engine::SubscriberList<> onUpgraded;
    engine::SubscriberList<> onShowInWorld;

    // Loads the level once. The fuel system calls it before reading profits, so whichever of
    // the two creation calls comes first does the work.
    void Initialize();

    // The money price of going from `level` to the next one.
    BigInteger GetPriceByLevel(std::int32_t level) const;
    // The money price of the next level, kept until the level or the start price changes: the
    // shop, the next-goal chip and every affordability check ask for it after each purchase,
    // and a power of 13 per question grows with the level.
    const BigInteger& CurrentPrice() const;
    BigInteger GetProfit() const;
    // An authored profit that is not a number logs one error and earns 0, so a bad value in
    // the scene cannot break a purchase or the fuel system halfway.
    BigInteger GetProfitByLevel(std::int32_t level) const;
    // Throws engine::BigIntegerFormatError when the authored text is not a number.
    BigInteger GetStartProfit() const;

    // Buys the first level or the next one, as one save transaction: the price and the level
    // are kept together. Refused while the predecessor is not owned, and at kLevelCap.
    bool Upgrade(bool donate) override;
    // A tap's pay: the profit (times multiplier) added to money, in one save transaction.
    void MakeProfit();
    void MakeProfit(std::int32_t multiplier);
    void ShowInWorld() { onShowInWorld.Invoke(); }

    void UpdateSubscribersData() override;

    std::string LevelKey() const { return buyableObjectName + "_LVL"; }

protected:
    void Awake() override { Initialize(); }

private:
    // The price at the current level. It hides the base's GetPrice, which stays the authored
    // start price for the mine panel.
    BigInteger GetPrice() const { return CurrentPrice(); }
    void UpgradeComplete();

    struct PriceMemo {
        std::int32_t level = -1;
        std::string startPrice;
        BigInteger price;
    };
    mutable PriceMemo priceMemo;

    mutable bool startProfitReported = false;
    StoredValueRecovery levelRecovery;
};

}  // namespace game
