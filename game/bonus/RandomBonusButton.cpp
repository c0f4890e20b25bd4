/*
 * Builds the flying bonus button and its reward toast under one stretched holder, then wires them
 * to two components on that holder. The view moves the button, handles its tap and grows the
 * toast's panel; the worth component writes the amount and picks the icon. Both are given the same
 * source and the same label, and their references must be set before they wake, because the worth
 * component subscribes to nothing if it finds no source then.
 */
#include "game/bonus/RandomBonusButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/ui/kit/UiKit.h"

namespace game {

RandomBonusButton AddRandomBonusButton(engine::Scene& scene, engine::GameObject& overlay,
                                       RandomBonus& source, const std::string& name,
                                       engine::GameObject* rewardParent) {
    ui::Kit kit(scene);
    const ui::Style& look = kit.style();
    engine::GameObject& holder = kit.Box(overlay, name);
    ui::Kit::Stretch(holder);

    engine::GameObject& column =
        rewardParent ? *rewardParent : AddToastColumn(kit, holder, name + "Rewards", 0);
    RewardToastParts reward = AddRewardToast(kit, column, name + "Reward");
    // Grown in by the view when a bonus is caught; nothing of it shows before.
    reward.panel.transform().SetLocalScale({0, 0, 0});

    auto& view = holder.AddComponent<RandomBonus_Visualize>();
    // The tap captures a Ref instead of the view itself, so a tap that comes after the view is
    // gone finds null and does nothing.
    const engine::Ref<RandomBonus_Visualize> target(&view);
    ui::ButtonParts button = kit.Button(
        holder, name + "Button", ui::ButtonRole::Plain, "",
        [target] {
            if (RandomBonus_Visualize* bonus = target.get()) bonus->PickUpBonus();
        },
        ui::TextRole::Bubble);
    button.face.color = look.gold;
    button.face.cornerRadius = look.buttonHeight / 2;
    auto& face = *button.object.GetComponent<engine::LayoutGroup>();
    face.fitContentWidth = true;
    face.childFillHeight = false;  // the icon keeps its square
    engine::GameObject& coin =
        kit.Icon(button.object, name + "Coin", ui::IconKind::Coin, look.iconSize);
    engine::GameObject& gem =
        kit.Icon(button.object, name + "Gem", ui::IconKind::Gem, look.iconSize);
    // One icon shows at a time; each launch switches the pair to match the bonus's currency.
    gem.SetActive(false);
    // Flown by the view in screen pixels; until the first flight, wholly off the left edge.
    ui::Kit::Pin(button.object, {0, 0.5f}, {0.5f, 0.5f}, {0, look.buttonHeight});
    button.rect.anchoredPosition = {-look.sheetMaxWidth, 0};

    view.randomBonuse = &source;
    view.randomBonuseTransform = &button.rect;
    view.bonuseProfitTransform = &reward.panel;
    view.bonuseText = &button.label;

    // Added after the view because both write the same label on a launch, and the text of the
    // later listener is the one that stays.
    auto& worth = holder.AddComponent<RandomBonusWorth>();
    worth.randomBonuse = &source;
    worth.view = &view;
    worth.worthText = &button.label;
    worth.coinIcon = &coin;
    worth.gemIcon = &gem;
    worth.toast = &reward.toast;
    return {view, worth, button.rect, button.label, coin, gem, reward.panel, reward.toast};
}

}  // namespace game
