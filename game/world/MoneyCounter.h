#pragma once

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/Currency.h"

namespace game {

// The overlay's money figure: the long text of a currency's amount, made again only when the
// amount changes (a long number's text is costly to make every frame).
class MoneyCounter : public engine::Component {
public:
    // Authored.
    engine::Ref<Currency> currency;
    engine::Ref<engine::Text> label;

    // How many times the text was made, for checks.
    int TextBuilds() const { return builds; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnAmountChanged(const engine::BigInteger& amount);

    engine::Subscription changes;
    engine::BigInteger shown;
    bool hasShown = false;
    int builds = 0;
};

}  // namespace game
