#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/bignum/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/Currency.h"

namespace game {

// The shop's figure for one currency, and the animation that tells the player a purchase
// was refused for lack of it. While disabled it neither redraws nor animates.
class DrawCurrency : public engine::Component {
public:
    // Authored.
    engine::Ref<Currency> currency;
    engine::Ref<engine::Text> textCurrency;
    engine::Ref<engine::Animator> onHasNotCurrencyAnimator;
    std::string onHasNotCurrencyAnimator_TriggerName;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHasNotCurrency();

    engine::Subscription shortage;
    // The amount last written, so a steady amount does not rebuild its long text every frame.
    engine::BigInteger shown;
    bool hasShown = false;
};

}  // namespace game
