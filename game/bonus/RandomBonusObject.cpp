/*
 * Describes one bonus as text and pays it into its currency, as a fixed amount or as a share of
 * the current balance.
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

void RandomBonusObject::AddBonus() const {
    Currency* target = currency.get();
    if (!target) return;
    using engine::BigInteger;
    switch (addBonusType) {
        case RandomBonusObjectAddType::AddProcent:
            // Whole hundreds are counted first: with 250 held and a value of 50, 250 / 100 gives 2
            // and the payment is 100.
            target->Add(target->GetCurrency() / BigInteger(100) * BigInteger(value));
            break;
        case RandomBonusObjectAddType::AddValue:
            target->Add(BigInteger(value));
            break;
    }
}

}  // namespace game
