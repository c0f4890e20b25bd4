#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/economy/Tax.h"

namespace game {

// The tax panel: the tax in money and in the premium currency, refreshed once a second of
// game time while the panel is enabled (the money tax follows the money), and its payment.
class TaxUI : public engine::Component {
public:
    // Authored.
    engine::Ref<Tax> tax;
    engine::Ref<engine::Text> moneyPayText;
    engine::Ref<engine::Text> donatePayText;

    // The labels follow at the next refresh.
    void Pay(bool donate);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdatePriceTexts();
    engine::Routine UpdatePricesNumerator();
};

}  // namespace game
