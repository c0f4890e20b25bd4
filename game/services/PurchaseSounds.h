#pragma once

#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Currency.h"

namespace game {

// The chime of a purchase and the thud of a refusal, for every currency listed. Only
// purchases spend a currency (a level, a mine, a tank, the tax), so a fall in an amount is
// a purchase; a purchase refused for want of a currency is its onHasNotCurrency.
class PurchaseSounds : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<Currency>> currencies;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Watched {
        engine::Ref<Currency> currency;
        engine::BigInteger last;
        engine::Subscription changed;
        engine::Subscription refused;
        void OnChanged(const engine::BigInteger& now);
    };
    void OnRefused();
    std::vector<Watched> watched;
};

}  // namespace game
