#pragma once

#include <functional>
#include <vector>

#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/SubscriberList.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Currency.h"
#include "game/ui/widgets/ChoseColor.h"

namespace game::ui {

// Tells on a price button whether the player can pay it now: it picks colour 0 of the
// button's ChoseColor (the role's colour) while `currency` holds at least the price, and
// colour 1 (the slate of a price out of reach) while it does not. It looks again whenever the
// currency changes while it is enabled, and when told the price changed (Refresh).
class AffordableColor : public engine::Component {
public:
    // Authored.
    engine::Ref<Currency> currency;
    engine::Ref<ChoseColor> chooser;
    std::function<engine::BigInteger()> priceOf;
    // Optional: a highlight of the button, enabled only while the price can be paid, so a
    // window that arrives shines what the player can buy and nothing else.
    engine::Ref<engine::Component> highlight;

    void Refresh();
    // Looks again whenever `list` announces (a new level, a new tank: a new price), for as
    // long as this component lives.
    template <class... A>
    void WatchPrice(engine::SubscriberList<A...>& list) {
        priceChanges.push_back(
            list.Subscribe(engine::Delegate<A...>::FromCallable([this](A...) { Refresh(); })));
    }
    // As of the last look; true before the first.
    bool affordable() const { return shown != 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAmount(const engine::BigInteger& amount);
    void Show(const engine::BigInteger& amount);

    engine::Subscription amountChanged;
    std::vector<engine::Subscription> priceChanges;
    int shown = -1;
};

}  // namespace game::ui
