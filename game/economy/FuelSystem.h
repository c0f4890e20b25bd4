#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/signal/SubscriberList.h"
#include "engine/signal/Subscription.h"
#include "game/core/Singleton.h"
#include "game/core/StoredValues.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/TimeAwayBurn.h"

namespace game {

// The one fuel tank of the site. Every second, and once for the time spent away, it burns
// fuel at the combined profit of all equipment and pays every unit burnt as money. Filling
// is free; upgrades make the tank and the next upgrade's money price 1.3 times larger.
// Fuel and tank level are kept under "FUEL" and "FUEL_LVL".
class FuelSystem : public Singleton<FuelSystem> {
public:
    using BigInteger = engine::BigInteger;

    static constexpr const char* kFuelKey = "FUEL";
    static constexpr const char* kLevelKey = "FUEL_LVL";
    // The dry-tank reminder: U+2757 U+26A0 U+2757 and U+1F6AB U+26FD U+1F6AB in UTF-8.
    static constexpr const char* kNotificationTitle = "\xE2\x9D\x97\xE2\x9A\xA0\xE2\x9D\x97";
    static constexpr const char* kNotificationText = "\xF0\x9F\x9A\xAB\xE2\x9B\xBD\xF0\x9F\x9A\xAB";

    // Authored.
    std::int32_t startFuel = 0;
    std::int32_t startTankSize = 0;
    std::int32_t startUpgradePrice = 0;
    std::int32_t donateUpgradePrice = 0;
    engine::Ref<Currency> moneyCurrency;
    engine::Ref<Currency> donateCurrency;

    // Run time.
    BigInteger fuel;
    std::int32_t level = 0;
    BigInteger allEquipmentsProfit;
    std::vector<engine::Ref<Equipment>> allEquipments;
    engine::SubscriberList<> onDataChanged;
    engine::SubscriberList<> onTankEmpty;
    engine::SubscriberList<> onTankFilled;
    // After each report of time away, once it has been burnt and paid (a report of 0 s or
    // less, the first start's or a clock set back, burns nothing and says so).
    engine::SubscriberList<const TimeAwayBurn&> onTimeAwayBurnt;

    BigInteger GetFuel() const { return fuel; }
    BigInteger GetTankSize() const { return GetValueByLevel(13, startTankSize); }
    BigInteger GetUpgradePrice() const { return GetValueByLevel(13, startUpgradePrice); }
    std::int32_t GetDonateUpgradePrice() const { return donateUpgradePrice; }
    BigInteger GetAllEquipmentsProfit() const { return allEquipmentsProfit; }

    // Enlarges the tank by one level for money or the premium currency; adds no fuel. Refused
    // (by the currency) when it is short, and at kLevelCap. The price and the level are one
    // save transaction.
    void Upgrade(bool donate);
    // Fills the tank for free. Returns false: a fill is never refused.
    bool Fill(bool donate);
    // One save transaction, like every step below that pays or changes the fuel.
    void CompleteFill(bool forFree);
    void SaveFuelData();
    // onTankFilled while there is fuel, otherwise onTankEmpty.
    void SendTankStatusActions();

protected:
    void Awake() override;
    void Start() override;

private:
    void CalculateAllEquipmentsProfit();
    void CompleteUpgrade();
    // Returns the money it paid (the fuel it burnt).
    BigInteger FuelCalculate(std::int64_t seconds);
    // The offline clock's report: FuelCalculate, then what it did on onTimeAwayBurnt.
    void OnTimeAway(std::int64_t seconds);
    BigInteger GetValueByLevel(std::int32_t valueMultiplyer, std::int32_t startValue) const;
    void SendFuelNotification();
    void OnDataChanged() { onDataChanged.Invoke(); }
    engine::Routine EverySecondCalculate();
    engine::Routine SecondAfterStart();

    // CalculateAllEquipmentsProfit on each equipment's onUpgraded, and OnTimeAway on the
    // offline-time clock's class-wide list: they go when this component goes.
    std::vector<engine::Subscription> upgradeSubscriptions;
    engine::Subscription offlineSeconds;

    StoredValueRecovery fuelRecovery;
    StoredValueRecovery levelRecovery;
    // The fuel's text for the store, one buffer for every save.
    std::string savedFuelText;
};

}  // namespace game
