#pragma once

#include <string>

#include "engine/input/EventTrigger.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::shop_look {

// The shop's palette and sizes at the 1080 x 1920 reference: dark slate rows, green to buy
// with money, purple for the premium currency; thumb-sized buttons, nothing under 28 px.
inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.24f, 0.9f};
inline constexpr engine::Color kBuy{0.2f, 0.66f, 0.3f, 1};
inline constexpr engine::Color kPremium{0.55f, 0.3f, 0.78f, 1};
inline constexpr engine::Color kNeutral{0.32f, 0.37f, 0.45f, 1};
inline constexpr engine::Color kLabel{0.95f, 0.95f, 0.92f, 1};
inline constexpr engine::Color kDim{0.72f, 0.75f, 0.8f, 1};
inline constexpr engine::Color kShadow{0.05f, 0.06f, 0.08f, 0.6f};
inline constexpr float kCorner = 28;
inline constexpr float kButtonHeight = 130;
inline constexpr int kTitleSize = 40;
inline constexpr int kBodySize = 32;

// A child placed by its centre, measured from its parent's middle-left point.
inline engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 centre,
                                    engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
}

// A child covering its parent.
inline engine::RectTransform& Fill(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {0, 0};
    return rect;
}

inline engine::Image& Panel(engine::GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = kCorner;
    return image;
}

// Labels only decorate: the tap belongs to the button or panel under them.
inline engine::Text& Label(engine::GameObject& object, int size, bool bold,
                           engine::TextAnchor alignment, engine::Color color = kLabel) {
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = size;
    text.bold = bold;
    text.alignment = alignment;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

inline engine::Text& Caption(engine::Scene& scene, engine::GameObject& parent,
                             const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                             int fontSize, bool bold, engine::TextAnchor alignment,
                             engine::Color color = kLabel) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    Place(object, centre, size);
    return Label(object, fontSize, bold, alignment, color);
}

// A rounded button with a centred bold label; the label is the button's child, named
// name + "Text".
struct Button {
    engine::GameObject& object;
    engine::RectTransform& rect;
    engine::EventTrigger& trigger;
    engine::Text& label;
};
inline Button MakeButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vector2 centre, engine::Vector2 size, engine::Color color) {
    engine::GameObject& object = scene.CreateGameObject(name, &parent);
    engine::RectTransform& rect = Place(object, centre, size);
    Panel(object, color);
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    engine::GameObject& text = scene.CreateGameObject(name + "Text", &object);
    Fill(text);
    engine::Text& label = Label(text, kBodySize, true, engine::TextAnchor::MiddleCenter);
    return {object, rect, trigger, label};
}

}  // namespace game::shop_look
