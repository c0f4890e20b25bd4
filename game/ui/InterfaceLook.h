#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The interface's one look, at the upright-phone reference of 1080 x 1920 units: rounded dark
// slate panels, green to buy with money, purple for the premium currency, red for empty,
// slate for the rest; thumb-sized buttons and no text under 28 units.
namespace game::ui_look {

inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.24f, 0.92f};
inline constexpr engine::Color kTrack{0.07f, 0.09f, 0.12f, 1};
inline constexpr engine::Color kBuy{0.2f, 0.66f, 0.32f, 1};
inline constexpr engine::Color kPremium{0.55f, 0.3f, 0.78f, 1};
inline constexpr engine::Color kWarning{0.86f, 0.24f, 0.22f, 1};
inline constexpr engine::Color kNeutral{0.34f, 0.39f, 0.47f, 1};
inline constexpr engine::Color kLabel{0.95f, 0.95f, 0.92f, 1};
inline constexpr engine::Color kDim{0.72f, 0.75f, 0.8f, 1};
inline constexpr engine::Color kShadow{0.05f, 0.06f, 0.08f, 0.6f};
inline constexpr float kCorner = 28;
inline constexpr float kButtonHeight = 130;
inline constexpr int kTitleSize = 40;
inline constexpr int kBodySize = 32;

// A child of `size` whose centre sits `at` from the point `anchor` of its parent.
inline engine::RectTransform& Anchored(engine::GameObject& object, engine::Vector2 anchor,
                                       engine::Vector2 size, engine::Vector2 at = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return rect;
}

// A child covering its parent but for `inset` on each side.
inline engine::RectTransform& Fill(engine::GameObject& object, engine::Vector2 inset = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.sizeDelta = {-2 * inset.x, -2 * inset.y};
    return rect;
}

inline engine::Image& Panel(engine::GameObject& object, engine::Color color = kPanel) {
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

}  // namespace game::ui_look
