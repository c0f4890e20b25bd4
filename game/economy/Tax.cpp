/*
 * Charges a tax in either currency, recording and announcing the payment only when the currency
 * accepts it.
 */
#include "game/economy/Tax.h"

#include "engine/app/Application.h"
#include "game/economy/Currency.h"

namespace game {

engine::BigInteger Tax::GetPrice() const {
    // Dividing first drops the remainder: 1,250 money at procent 7 is 12 hundreds, so 84 is due.
    return moneyCurrency->GetCurrency() / 100 * static_cast<std::int64_t>(procent);
}

// A payment and whatever its onPayed wiring sets are one save transaction.
void Tax::PayMoney() {
    const engine::SaveTransaction payment(application().store());
    const engine::BigInteger price = GetPrice();
    if (!moneyCurrency->Buy(price)) return;
    // Set before onPayed fires, because its listeners read it through LastPayment.
    lastPayment = {false, price};
    onPayed.Invoke();
}

void Tax::PayDonate() {
    const engine::SaveTransaction payment(application().store());
    const engine::BigInteger price(payDonate);
    if (!donateCurrency->Buy(price)) return;
    lastPayment = {true, price};
    onPayed.Invoke();
}

}  // namespace game
