/*
 * Builds the basic pieces of a panel: a background, centred labels and clickable buttons, each a
 * new child object of the given parent. Labels and buttons come back without a position, so the
 * caller follows up with PlaceFromTop, which replaces anchors, pivot, position and size together.
 */
#include "game/ui/fuel/PanelParts.h"

#include <utility>

#include "engine/input/EventTrigger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game::panel_parts {

engine::GameObject& AddPanel(engine::Scene& scene, engine::GameObject& parent,
                             const std::string& name, engine::Vector2 size, engine::Vector2 at) {
    engine::GameObject& panel = scene.CreateGameObject(name, &parent);
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // In the lower half of the screen, where a thumb reaches.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // With anchor and pivot both at the bottom centre, `at` is the offset of the panel's bottom
    // edge, and a taller size grows upward only.
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    auto& background = panel.AddComponent<engine::Image>();
    background.color = kSlate;
    background.cornerRadius = kCornerRadius;
    return panel;
}

// `top` counts downward from the parent's top edge, hence the minus sign: top 30 with height 80
// covers 30 to 110 below it. `x` shifts the centre sideways from the parent's middle.
void PlaceFromTop(engine::RectTransform& rect, float top, float x, engine::Vector2 size) {
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {x, -top};
    rect.sizeDelta = size;
}

engine::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, int fontSize, bool bold, engine::Color color) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>();
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // Lets a tap on the words reach the button beneath.
    label.raycastTarget = false;
    return label;
}

PanelButton AddButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                      engine::Color color, std::function<void()> onClick) {
    engine::GameObject& button = scene.CreateGameObject(name, &parent);
    auto& rect = button.AddComponent<engine::RectTransform>();
    auto& face = button.AddComponent<engine::Image>();
    face.color = color;
    face.cornerRadius = kCornerRadius;
    // The handler is called without a check, so onClick must not be empty: calling an empty
    // std::function throws.
    button.AddComponent<engine::EventTrigger>().Add(
        engine::EventTriggerType::PointerClick,
        [click = std::move(onClick)](const engine::PointerEventData&) { click(); });
    return {rect, face};
}

}  // namespace game::panel_parts
