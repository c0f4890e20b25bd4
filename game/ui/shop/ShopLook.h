/*
 * Assembles the shop's captions and buttons from the shared interface look. Caption and MakeButton
 * each create a child object, give it a rect through Place, and then add the visible part with
 * Label or Panel. They return references to the new components, so the caller can go on to set
 * texts and wire up events.
 */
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
#include "game/ui/InterfaceLook.h"

namespace game::shop_look {

// The shop lays itself out in the interface's one look.
using ui_look::Fill;
using ui_look::kBodySize;
using ui_look::kButtonHeight;
using ui_look::kBuy;
using ui_look::kCorner;
using ui_look::kDim;
using ui_look::kLabel;
using ui_look::kNeutral;
using ui_look::kPanel;
using ui_look::kPremium;
using ui_look::kShadow;
using ui_look::kTitleSize;
using ui_look::Label;
using ui_look::Panel;

// A child placed by its centre, measured from its parent's middle-left point.
inline engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 centre,
                                    engine::Vector2 size) {
    // Adds the rect itself, so it is meant for a fresh object that has none yet.
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size stays fixed when the parent is resized. A
    // centre of {100, 0} lies 100 units right of the parent's left edge, at half its height.
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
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
    // Plain references that own nothing: a Button must not be used after its scene objects are
    // destroyed.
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
    // Starts with no listeners attached here; the caller adds them through the returned trigger.
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    engine::GameObject& text = scene.CreateGameObject(name + "Text", &object);
    ui_look::Fill(text);
    engine::Text& label = Label(text, kBodySize, true, engine::TextAnchor::MiddleCenter);
    return {object, rect, trigger, label};
}

}  // namespace game::shop_look
