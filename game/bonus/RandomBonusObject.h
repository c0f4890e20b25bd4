#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Object.h"
#include "game/economy/Currency.h"

namespace game {

// One bonus the random bonus can draw: a fixed amount or a percentage of what the player
// holds, paid into one currency. Authored as an element of RandomBonus::bonusObjects.
struct RandomBonusObject {
    enum class RandomBonusObjectAddType : std::int32_t {
        AddProcent = 0,  // `value` percent of the currency's current amount
        AddValue = 1,    // `value` itself
    };

    engine::Ref<Currency> currency;
    std::int32_t value = 0;
    RandomBonusObjectAddType addBonusType = RandomBonusObjectAddType::AddProcent;

    // What the flying button shows: the value, followed by "%" for a percentage.
    std::string GetBonusText() const;
    // The name of the currency paid into; empty when the entry has no currency.
    std::string GetCurrencyName() const;
    // What AddBonus would pay now. A percentage divides first, dropping the remainder:
    // 10 % of 12,345 pays 1,230, and any amount below 100 pays 0. An entry without a currency
    // or with an unknown type pays nothing.
    engine::BigInteger GetBonusAmount() const;
    // Pays GetBonusAmount into its currency and returns what it paid.
    engine::BigInteger AddBonus() const;
};

}  // namespace game
