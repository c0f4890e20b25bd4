#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/signal/EditorEvent.h"
#include "engine/signal/Subscription.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonus/RandomBonus.h"

namespace game {

// The bonus button that flies across the screen once a bonus is launched, and the reward
// display that grows when the player taps it. The button's tap is wired to PickUpBonus.
class RandomBonus_Visualize : public engine::Component {
public:
    // Where a flight starts and ends, and the band of heights it is drawn from, as fractions
    // of the screen.
    static constexpr float kStartX = -0.3f;
    static constexpr float kEndX = 1.3f;
    static constexpr float kMinHeight = 0.35f;
    static constexpr float kMaxHeight = 0.7f;

    // Authored.
    engine::Ref<RandomBonus> randomBonuse;
    engine::Ref<engine::RectTransform> randomBonuseTransform;
    engine::Ref<engine::RectTransform> bonuseProfitTransform;
    engine::Ref<engine::Text> bonuseText;
    // A share of the screen's width per frame, not per second: a crossing takes
    // (kEndX - kStartX) / bonusMoveSpeed frames whatever the frame rate.
    float bonusMoveSpeed = 0.1f;
    // Growth of the reward display's scale per second.
    float bonusProfitScaleUpSpeed = 0.1f;
    std::string moneyCurrencyName;
    std::string donateCurrencyName;
    engine::EditorEvent<> onMoneyBonuse;
    engine::EditorEvent<> onDonateBonuse;
    // State: the bonus of the current flight has been paid.
    bool pickUpEd = false;

    // Listens to randomBonuse.onBonusLaunched: hides the reward display, shows the text and
    // sends the button across, from the left edge. A launch while a flight runs starts that
    // flight again: one button cannot be in two places.
    void LaunchBonus(const std::string& bonusText, const std::string& currencyName);
    // The button's tap: pays the launched bonus once per launch and grows the reward display.
    void PickUpBonus();

protected:
    void Awake() override;

private:
    engine::Routine LaunchBonus();
    engine::Routine PickUp();

    engine::Subscription launched;
    engine::RoutineHandle flight;
    engine::RoutineHandle growth;
};

}  // namespace game
