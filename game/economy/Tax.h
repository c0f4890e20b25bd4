#pragma once

#include <cstdint>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "game/economy/Currency.h"

namespace game {

// A demand for a share of the player's money, or a flat amount of the premium currency
// instead. It keeps nothing of its own: the currencies save themselves.
class Tax : public engine::Component {
public:
    // Authored.
    engine::Ref<Currency> moneyCurrency;
    engine::Ref<Currency> donateCurrency;
    // Percent of the money due.
    std::int32_t procent = 0;
    std::int32_t payDonate = 0;
    engine::EditorEvent<> onPayed;

    // The payment onPayed is telling of: in which currency, and how much it took. Nothing
    // stores it; it is there for the listeners to say what was paid.
    struct Payment {
        bool donate = false;
        engine::BigInteger amount;
    };
    const Payment& LastPayment() const { return lastPayment; }

    // procent percent of the money, counted in whole hundreds: below 100 nothing is due.
    engine::BigInteger GetPrice() const;
    std::int32_t GetDonate() const { return payDonate; }
    // A refused payment fires nothing here; the currency announces the shortage.
    void PayMoney();
    void PayDonate();

private:
    Payment lastPayment;
};

}  // namespace game
