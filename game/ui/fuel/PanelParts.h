#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/InterfaceLook.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The pieces the shop panels are laid out from, in units of the 1080 x 1920 reference.
// Children hang from their parent's top centre: `top` is the distance from the parent's top
// edge to the child's, `x` the offset of the child's centre.
namespace panel_parts {

// In the interface's one look.
inline constexpr engine::Color kSlate = ui_look::kPanel;
using ui_look::kBuy;
using ui_look::kDim;
using ui_look::kLabel;
using ui_look::kPremium;
using ui_look::kTrack;
using ui_look::kWarning;
inline constexpr float kCornerRadius = ui_look::kCorner;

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
