#include "game/ui/fuel/FuelShop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "game/core/ConvertBigIntToString.h"
#include "game/services/Haptic.h"

namespace game {

namespace {

using engine::BigInteger;

// Fuel over tank size as the bar's float. Both go to double through their decimal text; a
// tank beyond the double range (its size grows 1.3 times a level) would give infinity over
// infinity, an empty bar for a full tank, so then both lose the same low digits first.
float FillLevel(const BigInteger& fuel, const BigInteger& tankSize) {
    const double f = fuel.ToDouble();
    const double t = tankSize.ToDouble();
    if (std::isfinite(f) && std::isfinite(t)) return static_cast<float>(f / t);
    constexpr std::uint64_t kKeptDigits = 300;
    const std::uint64_t digits =
        std::max(fuel.LeadingDigits(1).digitCount, tankSize.LeadingDigits(1).digitCount);
    const BigInteger scale = BigInteger::Pow(
        BigInteger(10), static_cast<std::int32_t>(digits - std::min(digits, kKeptDigits)));
    return static_cast<float>((fuel / scale).ToDouble() / (tankSize / scale).ToDouble());
}

// How long the fuel lasts at this profit; empty when nothing burns or nothing is left.
std::string WorkTimeText(const BigInteger& fuel, const BigInteger& profit) {
    if (fuel <= 0 || profit <= 0) return {};
    const BigInteger seconds = fuel / profit;
    // Past 64 bits of seconds the tank outlasts any clock: show the longest time there is.
    return ConvertBigIntToString::ConvertSecondsToDMHS(
        seconds.FitsInt64() ? seconds.ToInt64() : std::numeric_limits<std::int64_t>::max());
}

void PlayMediumTap() {
    if (Haptic* haptic = Haptic::GetSingleton()) haptic->SingleMediumTaptic();
}

}  // namespace

void FuelShop::OnEnable() {
    FuelSystem* system = fuelSystem.get();
    if (system) {
        dataChanged = system->onDataChanged.Subscribe<&FuelShop::DataUpdate>(this);
        tankEmpty = system->onTankEmpty.Subscribe<&FuelShop::OnTankEmpty>(this);
        tankFilled = system->onTankFilled.Subscribe<&FuelShop::OnTankFull>(this);
        DataUpdate();
    }
    onFreeRefuel.Invoke();
}

void FuelShop::OnDisable() {
    dataChanged.Reset();
}

void FuelShop::DataUpdate() {
    const FuelSystem* system = fuelSystem.get();
    if (!system) return;
    const BigInteger fuel = system->GetFuel();
    const BigInteger tankSize = system->GetTankSize();
    if (engine::Text* text = fuelAndTankSizeText.get())
        text->SetText(ConvertBigIntToString::ToLongString(fuel) + " / " +
                      ConvertBigIntToString::ToLongString(tankSize));
    if (engine::Text* text = fuelWorkTimeText.get())
        text->SetText(WorkTimeText(fuel, system->GetAllEquipmentsProfit()));
    if (SimpleProgressBar* bar = fuelProgressBar.get())
        bar->UpdateProgressData(FillLevel(fuel, tankSize));
    if (engine::Text* text = upgradePriceText.get())
        text->SetText(ConvertBigIntToString::ToLongString(system->GetUpgradePrice()));
    if (engine::Text* text = donateUpgradePriceText.get())
        text->SetText(std::to_string(system->GetDonateUpgradePrice()));
}

void FuelShop::Upgrade(bool donate) {
    if (FuelSystem* system = fuelSystem.get()) system->Upgrade(donate);
    PlayMediumTap();
}

void FuelShop::Fill(bool donate) {
    if (FuelSystem* system = fuelSystem.get()) system->Fill(donate);
    PlayMediumTap();
}

}  // namespace game
