#include "game/ui/shop/ShopCurrencyCounter.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Scene.h"
#include "game/ui/kit/UiKit.h"

namespace game {

namespace {

std::shared_ptr<const engine::AnimationClip> RefusedClip(engine::Color rest,
                                                         engine::Color refused) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Refused";
    // An interface object's place is its rect's, not its transform's, so the shake is a
    // wobble of its scale about the pivot.
    const double kStep = 0.07;
    const float kWobble[] = {1, 1.14f, 0.92f, 1.08f, 0.96f, 1};
    for (int i = 0; i < 6; ++i) clip->scaleFactor.Add(i * kStep, {kWobble[i], kWobble[i], 1});
    clip->color.Add(0, rest);
    clip->color.Add(0.05, refused);
    clip->color.Add(0.3, refused);
    // Ends on the resting colour, because the animator keeps a finished clip's last pose.
    clip->color.Add(0.5, rest, engine::Ease::Out);
    return clip;
}

}  // namespace

ShopCurrencyCounter AddShopCurrencyCounter(engine::Scene& scene, engine::GameObject& parent,
                                           Currency& currency, ui::IconKind icon) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    const std::string prefix = "Shop" + currency.currencyName;
    const bool premium = icon == ui::IconKind::Gem;
    engine::GameObject* plateObject = nullptr;
    engine::Text& amount =
        kit.Counter(parent, prefix + "Counter", icon, ui::TextRole::Counter, &plateObject);
    amount.gameObject().SetName(prefix + "Amount");
    if (!premium) amount.color = look.gold;
    auto& plate = *plateObject->GetComponent<engine::RectTransform>();
    // On its own it is as wide as this; in a row it shares the row.
    plate.sizeDelta = {480, look.counterHeight};
    kit.Grow(*plateObject, 1, -1);

    auto& animator = amount.gameObject().AddComponent<engine::Animator>();
    const engine::Ref<engine::Text> label(&amount);
    animator.colorTarget = [label](engine::Color c) {
        if (engine::Text* text = label.get()) text->color = c;
    };
    animator.AddTrigger(ShopCurrencyCounter::kTriggerName, RefusedClip(amount.color, look.warning));

    auto& counter = plateObject->AddComponent<DrawCurrency>();
    counter.currency = &currency;
    counter.textCurrency = &amount;
    counter.onHasNotCurrencyAnimator = &animator;
    counter.onHasNotCurrencyAnimator_TriggerName = ShopCurrencyCounter::kTriggerName;
    return {counter, plate, amount, animator};
}

}  // namespace game
