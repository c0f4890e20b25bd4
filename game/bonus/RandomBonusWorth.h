#pragma once

#include <string>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/ui/windows/RewardToast.h"

namespace game {

// Says what a random bonus is worth and what it gave. While a bonus flies, its button reads
// "+" and the amount a catch would pay now (a share of the money follows the money) beside
// the icon of its currency; once caught, a toast says what was paid, in words and icon.
// It listens after the flying button's view, so the view's "10%" never shows.
class RandomBonusWorth : public engine::Component {
public:
    // Authored.
    engine::Ref<RandomBonus> randomBonuse;
    engine::Ref<engine::Text> worthText;
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> gemIcon;
    engine::Ref<RewardToast> toast;
    // The flying button's view: a bonus in its donateCurrencyName shows a gem, every other a
    // coin.
    engine::Ref<RandomBonus_Visualize> view;

    // "+1,230" for 1230.
    static std::string WorthText(const engine::BigInteger& amount);
    // "Bonus: +1,230 coins", "Bonus: +1 gem".
    static std::string RewardText(const engine::BigInteger& amount, bool gems);

protected:
    void Awake() override;

private:
    void OnLaunched(const std::string& bonusText, const std::string& currencyName);
    void OnPaid(const engine::BigInteger& amount, const std::string& currencyName);
    void OnAmount(const engine::BigInteger& amount);
    void ShowWorth();
    bool IsDonate(const std::string& currencyName) const;

    engine::Subscription launched;
    engine::Subscription paid;
    engine::Subscription amountChanged;
    engine::BigInteger shownWorth;
    bool hasShown = false;
};

}  // namespace game
