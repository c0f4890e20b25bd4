#include "game/economy/Tax.h"

#include "game/economy/Currency.h"

namespace game {

engine::BigInteger Tax::GetPrice() const {
    return moneyCurrency->GetCurrency() / 100 * static_cast<std::int64_t>(procent);
}

void Tax::PayMoney() {
    if (moneyCurrency->Buy(GetPrice())) onPayed.Invoke();
}

void Tax::PayDonate() {
    if (donateCurrency->Buy(engine::BigInteger(payDonate))) onPayed.Invoke();
}

}  // namespace game
