#include "game/economy/FuelSystem.h"

#include <exception>
#include <string>

#include "engine/app/Application.h"
#include "engine/routine/EverySeconds.h"
#include "game/core/GameSettings.h"
#include "game/core/StoredValues.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/LevelScale.h"
#include "game/services/LocalNotificationsManager.h"
#include "game/services/MyAnalytics.h"
#include "game/time/TimeOutGame.h"

namespace game {

void FuelSystem::Awake() {
    allEquipments.clear();
    upgradeSubscriptions.clear();
    for (Equipment* equipment : application().FindObjectsOfType<Equipment>()) {
        allEquipments.emplace_back(equipment);
        upgradeSubscriptions.push_back(
            equipment->onUpgraded.Subscribe<&FuelSystem::CalculateAllEquipmentsProfit>(this));
        // Its level must be loaded before its profit is summed on the first frame.
        equipment->Initialize();
    }

    if (GameSettings::GetSaveLoadGameData()) {
        engine::SaveStore& store = application().store();
        engine::Log& log = application().log();
        fuel = LoadStoredAmount(store, log, kFuelKey, std::to_string(startFuel), fuelRecovery);
        level = LoadStoredLevel(store, log, kLevelKey, kLevelCap, levelRecovery);
    } else {
        fuel = startFuel;
        level = 0;
    }

    // Never removed by hand: it lasts as long as this component.
    offlineSeconds = TimeOutGame::onTimeOutGame().Subscribe<&FuelSystem::OnTimeAway>(this);
}

void FuelSystem::Start() {
    CalculateAllEquipmentsProfit();
    StartCoroutine(EverySecondCalculate());
    OnDataChanged();
    StartCoroutine(SecondAfterStart());
}

engine::Routine FuelSystem::EverySecondCalculate() {
    return engine::EverySeconds(
        *this, 1, "FuelCalculate", [this] { FuelCalculate(1); }, engine::FirstStep::AtOnce);
}

engine::Routine FuelSystem::SecondAfterStart() {
    co_await engine::WaitForSeconds(1);
    SendTankStatusActions();
}

void FuelSystem::CalculateAllEquipmentsProfit() {
    BigInteger sum;
    for (const engine::Ref<Equipment>& equipment : allEquipments)
        if (const Equipment* live = equipment.get()) sum += live->GetProfit();
    allEquipmentsProfit = std::move(sum);
    SendFuelNotification();
}

FuelSystem::BigInteger FuelSystem::FuelCalculate(std::int64_t seconds) {
    if (seconds <= 0) return {};
    // The money paid and the fuel taken become durable together: a crash between the two
    // would pay the same fuel again at the next start.
    const engine::SaveTransaction burn(application().store());
    BigInteger need = allEquipmentsProfit * seconds;
    if (fuel > need) {
        fuel -= need;
        moneyCurrency->Add(need);
        SaveFuelData();
        OnDataChanged();
        return need;
    }
    if (fuel > 0) {
        // The tank runs dry within the interval: the rest of it earns nothing.
        const BigInteger burnt = fuel;
        moneyCurrency->Add(burnt);
        fuel = 0;
        SaveFuelData();
        OnDataChanged();
        SendTankStatusActions();
        return burnt;
    }
    return {};
}

void FuelSystem::OnTimeAway(std::int64_t seconds) {
    const BigInteger before = fuel;
    const BigInteger profit = allEquipmentsProfit;
    TimeAwayBurn report;
    report.seconds = seconds;
    report.moneyPaid = FuelCalculate(seconds);
    report.fuelBurnt = before - fuel;
    // With nothing bought nothing wanted fuel, so nothing stood still.
    report.tankRanDry = seconds > 0 && fuel.IsZero() && profit > 0;
    if (report.tankRanDry) {
        // The fuel there was lasted before / profit whole seconds, never more than the time
        // away (it ran dry within it), so the quotient fits.
        const BigInteger running = before / profit;
        report.secondsStill = seconds - running.ToInt64();
    }
    onTimeAwayBurnt.Invoke(report);
}

void FuelSystem::SendTankStatusActions() {
    if (fuel > 0) {
        onTankFilled.Invoke();
    } else {
        onTankEmpty.Invoke();
    }
}

FuelSystem::BigInteger FuelSystem::GetValueByLevel(std::int32_t valueMultiplyer,
                                                   std::int32_t startValue) const {
    return ScaleByLevel(startValue, level, valueMultiplyer);
}

void FuelSystem::Upgrade(bool donate) {
    // Refused before anything is paid: no level goes past the cap.
    if (level >= kLevelCap) return;
    const engine::SaveTransaction action(application().store());
    Currency& currency = donate ? *donateCurrency : *moneyCurrency;
    if (!currency.Buy(donate ? BigInteger(donateUpgradePrice) : GetUpgradePrice())) return;
    CompleteUpgrade();
}

void FuelSystem::CompleteUpgrade() {
    ++level;
    OnDataChanged();
    SaveFuelData();
    if (MyAnalytics* analytics = MyAnalytics::Instance()) analytics->FuelUpgrade();
}

bool FuelSystem::Fill(bool /*donate*/) {
    CompleteFill(true);
    return false;
}

void FuelSystem::CompleteFill(bool forFree) {
    const engine::SaveTransaction action(application().store());
    fuel = GetTankSize();
    OnDataChanged();
    SaveFuelData();
    if (MyAnalytics* analytics = MyAnalytics::Instance())
        analytics->SimpleEvent(forFree ? "Fuel_Filled_FREE" : "Fuel_Filled");
    SendTankStatusActions();
    SendFuelNotification();
}

void FuelSystem::SaveFuelData() {
    if (!GameSettings::GetSaveLoadGameData()) return;
    engine::SaveStore& store = application().store();
    const engine::SaveTransaction both(store);
    fuelRecovery.BeforeOverwrite(store);
    levelRecovery.BeforeOverwrite(store);
    fuel.WriteDecimalTo(savedFuelText);
    store.SetString(kFuelKey, savedFuelText);
    store.SetInt(kLevelKey, level);
}

void FuelSystem::SendFuelNotification() {
    if (fuel <= allEquipmentsProfit * 5) return;
    // With nothing burning the tank never runs dry, and a wait beyond 64 bits of seconds
    // cannot be scheduled: both are ruled out before dividing and converting.
    if (allEquipmentsProfit.IsZero()) return;
    const BigInteger seconds = fuel / allEquipmentsProfit;
    if (!seconds.FitsInt64()) return;
    LocalNotificationsManager* notifications = LocalNotificationsManager::Instance();
    if (!notifications) return;
    try {
        notifications->SendLocalNotification(kNotificationTitle, kNotificationText,
                                             seconds.ToInt64());
    } catch (const std::exception&) {
        // A reminder that cannot be scheduled (its date is out of range, the service failed)
        // is skipped: this runs inside purchases and fills, which must complete.
    }
}

}  // namespace game
