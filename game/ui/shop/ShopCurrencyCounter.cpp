/*
 * Builds a plate showing a currency's name and amount, and gives the amount an animator with one
 * clip for refusals. DrawCurrency on the plate writes the amount and fires the trigger; the
 * animator sits on the amount object, so only that text wobbles and the plate stays still.
 */
#include "game/ui/shop/ShopCurrencyCounter.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Scene.h"
#include "game/ui/shop/ShopLook.h"

namespace game {

namespace look = shop_look;
using engine::TextAnchor;

namespace {

constexpr engine::Color kRefused{0.92f, 0.22f, 0.2f, 1};

std::shared_ptr<const engine::AnimationClip> RefusedClip(engine::Color rest) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Refused";
    // An interface object's place is its rect's, not its transform's, so the shake is a
    // wobble of its scale about the pivot.
    const double kStep = 0.07;
    const float kWobble[] = {1, 1.14f, 0.92f, 1.08f, 0.96f, 1};
    // Keys fall at 0, 0.07 and so on up to 0.35, where the scale is back at exactly 1. The colour
    // runs longer: red from 0.05 to 0.3, then back by 0.5.
    for (int i = 0; i < 6; ++i) clip->scaleFactor.Add(i * kStep, {kWobble[i], kWobble[i], 1});
    clip->color.Add(0, rest);
    clip->color.Add(0.05, kRefused);
    clip->color.Add(0.3, kRefused);
    // Ends on the resting colour, because the animator keeps a finished clip's last pose.
    clip->color.Add(0.5, rest, engine::Ease::Out);
    return clip;
}

}  // namespace

ShopCurrencyCounter AddShopCurrencyCounter(engine::Scene& scene, engine::GameObject& parent,
                                           Currency& currency) {
    const std::string prefix = "Shop" + currency.currencyName;
    engine::GameObject& plateObject = scene.CreateGameObject(prefix + "Counter", &parent);
    auto& plate = plateObject.AddComponent<engine::RectTransform>();
    plate.sizeDelta = {520, 120};
    look::Panel(plateObject, look::kPanel).raycastTarget = false;

    look::Caption(scene, plateObject, prefix + "Caption", {100, 0}, {170, 56}, look::kBodySize,
                  false, TextAnchor::MiddleLeft, look::kDim)
        .SetText(currency.currencyName);

    engine::GameObject& amountObject = scene.CreateGameObject(prefix + "Amount", &plateObject);
    look::Place(amountObject, {350, 0}, {320, 80});
    engine::Text& amount = look::Label(amountObject, 48, true, TextAnchor::MiddleRight);

    auto& animator = amountObject.AddComponent<engine::Animator>();
    const engine::Ref<engine::Text> label(&amount);
    // The clip's colour reaches the label through this callback, which skips the write if the
    // label's Ref is empty.
    animator.colorTarget = [label](engine::Color c) {
        if (engine::Text* text = label.get()) text->color = c;
    };
    // The resting colour is read here once, so amount.color has to be final before this line; the
    // clip would end on the old colour after a later change.
    animator.AddTrigger(ShopCurrencyCounter::kTriggerName, RefusedClip(amount.color));

    auto& counter = plateObject.AddComponent<DrawCurrency>();
    counter.currency = &currency;
    counter.textCurrency = &amount;
    counter.onHasNotCurrencyAnimator = &animator;
    // Same constant as in AddTrigger, so the name fired matches the one registered.
    counter.onHasNotCurrencyAnimator_TriggerName = ShopCurrencyCounter::kTriggerName;
    return {counter, plate, amount, animator};
}

}  // namespace game
