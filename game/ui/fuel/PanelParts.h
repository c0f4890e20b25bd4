#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The pieces the shop panels are laid out from, in units of the 1080 x 1920 reference.
// Children hang from their parent's top centre: `top` is the distance from the parent's top
// edge to the child's, `x` the offset of the child's centre.
namespace panel_parts {

inline constexpr engine::Color kSlate{0.14f, 0.17f, 0.22f, 0.9f};
inline constexpr engine::Color kTrack{0.07f, 0.09f, 0.12f, 1};
inline constexpr engine::Color kBuy{0.2f, 0.66f, 0.32f, 1};
inline constexpr engine::Color kPremium{0.53f, 0.3f, 0.8f, 1};
inline constexpr engine::Color kWarning{0.86f, 0.24f, 0.22f, 1};
inline constexpr engine::Color kLabel{0.95f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kDim{0.72f, 0.76f, 0.82f, 1};
inline constexpr float kCornerRadius = 28;

// A rounded dark slate panel of `size`, centred on its parent's bottom centre offset by `at`.
engine::GameObject& AddPanel(engine::Scene& scene, engine::GameObject& parent,
                             const std::string& name, engine::Vector2 size, engine::Vector2 at);

// Lays `rect` out under its parent's top centre.
void PlaceFromTop(engine::RectTransform& rect, float top, float x, engine::Vector2 size);

// A label that lets taps through to what lies under it.
engine::Text& AddLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& text, int fontSize, bool bold, engine::Color color);

struct PanelButton {
    engine::RectTransform& rect;
    engine::Image& face;
};
// A rounded button whose click runs `onClick`.
PanelButton AddButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                      engine::Color color, std::function<void()> onClick);

}  // namespace panel_parts
}  // namespace game
