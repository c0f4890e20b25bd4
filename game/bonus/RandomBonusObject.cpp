/*
 * Works out what one bonus entry is worth and pays it into its currency. The preview and the
 * payment share GetBonusAmount, so they follow the same rule.
 */
#include "game/bonus/RandomBonusObject.h"

namespace game {

std::string RandomBonusObject::GetBonusText() const {
    std::string text = std::to_string(value);
    if (addBonusType == RandomBonusObjectAddType::AddProcent) text += "%";
    return text;
}

std::string RandomBonusObject::GetCurrencyName() const {
    const Currency* target = currency.get();
    return target ? target->GetCurrencyName() : std::string();
}

engine::BigInteger RandomBonusObject::GetBonusAmount() const {
    const Currency* target = currency.get();
    if (!target) return {};
    using engine::BigInteger;
    switch (addBonusType) {
        case RandomBonusObjectAddType::AddProcent:
            return target->GetCurrency() / BigInteger(100) * BigInteger(value);
        case RandomBonusObjectAddType::AddValue:
            return BigInteger(value);
    }
    // Reached when addBonusType holds a number that is neither enumerator.
    return {};
}

engine::BigInteger RandomBonusObject::AddBonus() const {
    Currency* target = currency.get();
    if (!target) return {};
    switch (addBonusType) {
        case RandomBonusObjectAddType::AddProcent:
        case RandomBonusObjectAddType::AddValue: {
            // Taken before Add, because a percentage depends on the balance: 10 % of 1,000 is 100
            // before the payment but 110 after it.
            engine::BigInteger amount = GetBonusAmount();
            target->Add(amount);
            return amount;
        }
    }
    return {};
}

}  // namespace game
