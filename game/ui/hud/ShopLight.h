#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyEvents.h"
#include "game/economy/NextPurchase.h"
#include "game/ui/windows/ColorShineSingle.h"

namespace game::ui {

// Lights the shop button while the money pays for the cheapest purchase. Two threshold rules
// on the money do the watching: rule 0 (more than the price less one) calls Light, rule 1
// (less than the price) calls Dim; this component keeps their values on the price of
// `nextPurchase` and pulses `shine` again each time a pulse has faded, for as long as it is
// lit. Dimmed, the shine is disabled, which puts the button's own colour back at once.
class ShopLight : public engine::Component {
public:
    // Authored.
    engine::Ref<Currency> money;
    engine::Ref<NextPurchase> nextPurchase;
    engine::Ref<CurrencyEvents> rules;
    engine::Ref<ColorShineSingle> shine;

    void Light();
    void Dim();
    bool IsLit() const { return lit; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnNextChanged();

    engine::Subscription nextChanged;
    bool lit = false;
};

}  // namespace game::ui
