#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/Text.h"
#include "game/economy/NextPurchase.h"

namespace game::ui {

// The next goal once the first-tap tutorial is over: `chip` shows while `tutorialFinger` is
// gone (inactive or destroyed) and something is left to buy, `nameLabel` naming the cheapest
// purchase ("Next: Dumper") and `priceLabel` its price. The texts change only when the
// purchase or its price does.
class NextGoalView : public engine::Component {
public:
    // Authored.
    engine::Ref<NextPurchase> nextPurchase;
    engine::Ref<engine::GameObject> tutorialFinger;
    engine::Ref<engine::GameObject> chip;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> priceLabel;
    std::function<std::string(const BuyableObject&)> nameOf;
    std::string prefix = "Next: ";

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void OnNextChanged();

    engine::Subscription nextChanged;
    int shown = -1;
};

}  // namespace game::ui
