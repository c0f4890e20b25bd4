/*
 * Builds the objects of a flying bonus button under an overlay and wires them together. A holder
 * carries the view and is the parent of the reward panel and the button, and the label sits inside
 * the button. A tap reaches the view through the button's event trigger, and the view then pays
 * through the given source.
 */
#include "game/bonus/RandomBonusButton.h"

#include "engine/input/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

RandomBonusButton AddRandomBonusButton(engine::Scene& scene, engine::GameObject& overlay,
                                       RandomBonus& source, const std::string& name) {
    engine::GameObject& holder = scene.CreateGameObject(name, &overlay);
    auto& holderRect = holder.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners and no extra size keep the holder as large as the overlay,
    // whatever size that takes.
    holderRect.SetAnchors({0, 0}, {1, 1});
    holderRect.sizeDelta = {0, 0};

    engine::GameObject& reward = scene.CreateGameObject(name + "Reward", &holder);
    auto& rewardRect = reward.AddComponent<engine::RectTransform>();
    rewardRect.sizeDelta = {640, 360};
    auto& rewardPanel = reward.AddComponent<engine::Image>();
    rewardPanel.color = {0.12f, 0.1f, 0.06f, 0.9f};
    rewardPanel.cornerRadius = 40;
    // The panel grows over the middle of the overlay, where it must not take taps meant for
    // something else.
    rewardPanel.raycastTarget = false;
    reward.transform().SetLocalScale({0, 0, 0});

    engine::GameObject& button = scene.CreateGameObject(name + "Button", &holder);
    auto& buttonRect = button.AddComponent<engine::RectTransform>();
    buttonRect.sizeDelta = {260, 120};
    // Off the left edge until the first flight places it.
    buttonRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    // One whole button width, 260 units, to the left of the anchor.
    buttonRect.anchoredPosition = {-buttonRect.sizeDelta.x, 0};
    auto& face = button.AddComponent<engine::Image>();
    face.color = {1, 0.78f, 0.2f, 1};
    face.cornerRadius = 60;
    auto& trigger = button.AddComponent<engine::EventTrigger>();

    engine::GameObject& text = scene.CreateGameObject(name + "Text", &button);
    auto& textRect = text.AddComponent<engine::RectTransform>();
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.sizeDelta = {0, 0};
    auto& label = text.AddComponent<engine::Text>();
    label.bold = true;
    label.fontSize = 56;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = {0.2f, 0.12f, 0, 1};
    // The tap belongs to the button's face.
    label.raycastTarget = false;

    auto& view = holder.AddComponent<RandomBonus_Visualize>();
    view.randomBonuse = &source;
    view.randomBonuseTransform = &buttonRect;
    view.bonuseProfitTransform = &rewardRect;
    view.bonuseText = &label;
    // The handler keeps a Ref to the view and tests it at each tap, so a tap that finds no view
    // does nothing.
    trigger.Add(
        engine::EventTriggerType::PointerClick,
        [target = engine::Ref<RandomBonus_Visualize>(&view)](const engine::PointerEventData&) {
            if (RandomBonus_Visualize* bonus = target.get()) bonus->PickUpBonus();
        });
    return {view, buttonRect, label, rewardRect};
}

}  // namespace game
