/*
 * Shows a launched bonus as a button crossing the screen and, once tapped, a reward display
 * growing to full size. The source's launch signal starts the flight routine and arms the tap; the
 * tap pays through the source and starts the growth routine. The two routines run independently,
 * so a pick-up does not stop the button's flight.
 */
#include "game/bonus/RandomBonus_Visualize.h"

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
using LaunchedCallback = void (RandomBonus_Visualize::*)(const std::string&, const std::string&);
// The pointer type selects the public handler with two parameters; the private routine has the
// same name, so the bare name would be ambiguous.
constexpr LaunchedCallback kLaunched = &RandomBonus_Visualize::LaunchBonus;
}  // namespace

void RandomBonus_Visualize::Awake() {
    if (RandomBonus* source = randomBonuse.get()) {
        launched = source->onBonusLaunched.Subscribe<kLaunched>(this);
    } else {
        application().log().Warning("RandomBonus_Visualize: '" + gameObject().name() +
                                    "' has no bonus source; no bonus will fly.");
    }
}

void RandomBonus_Visualize::LaunchBonus(const std::string& bonusText,
                                        const std::string& currencyName) {
    // The display of the last pick-up must not keep growing behind a bonus not yet taken.
    StopCoroutine(growth);
    if (engine::RectTransform* reward = bonuseProfitTransform.get())
        reward->transform().SetLocalScale({0, 0, 0});
    StopCoroutine(flight);
    // The call without arguments starts the flight routine, not this handler again.
    flight = StartCoroutine(LaunchBonus());
    if (engine::Text* label = bonuseText.get()) label->SetText(bonusText);
    if (currencyName == moneyCurrencyName) onMoneyBonuse.Invoke();
    if (currencyName == donateCurrencyName) onDonateBonuse.Invoke();
    pickUpEd = false;
}

void RandomBonus_Visualize::PickUpBonus() {
    if (pickUpEd) return;
    if (RandomBonus* source = randomBonuse.get()) source->PickUpBonus();
    StopCoroutine(growth);
    growth = StartCoroutine(PickUp());
    // Blocks further taps until the next launch clears it, so one launch cannot be paid twice
    // while the button is still in flight.
    pickUpEd = true;
}

engine::Routine RandomBonus_Visualize::LaunchBonus() {
    float x = kStartX;
    const float y = application().random().Range(kMinHeight, kMaxHeight);
    // At a speed of 0 or less x would never reach kEndX and the loop would not end. The negated
    // test catches NaN too.
    if (!(bonusMoveSpeed > 0)) {
        application().log().Warning("RandomBonus_Visualize: '" + gameObject().name() +
                                    "' has a move speed of " + std::to_string(bonusMoveSpeed) +
                                    "; the bonus stays off the screen.");
        co_return;
    }
    while (x < kEndX) {
        // The step comes before the placement: at a speed of 0.1 the first position shown is -0.2,
        // not kStartX.
        x += bonusMoveSpeed;
        // Read every step: a window resized mid-flight keeps the button on its line.
        if (engine::RectTransform* button = randomBonuseTransform.get())
            button->SetPosition({x * static_cast<float>(engine::Screen::width()),
                                 y * static_cast<float>(engine::Screen::height())});
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine RandomBonus_Visualize::PickUp() {
    for (;;) {
        // Fetched again on each pass, because the display may be gone after the wait.
        engine::RectTransform* reward = bonuseProfitTransform.get();
        if (!reward) break;
        engine::Transform& scaled = reward->transform();
        const engine::Vector3 scale = scaled.localScale();
        // Only x decides when the growth ends. The last step can overshoot, for example to 1.02,
        // so all three axes are then set to exactly 1.
        if (!(scale.x < 1)) {
            scaled.SetLocalScale({1, 1, 1});
            break;
        }
        const float step = bonusProfitScaleUpSpeed * static_cast<float>(engine::Time::deltaTime());
        scaled.SetLocalScale({scale.x + step, scale.y + step, scale.z + step});
        co_await engine::WaitForEndOfFrame();
    }
}

}  // namespace game
