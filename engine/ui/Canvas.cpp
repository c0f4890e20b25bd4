#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void DrawGraphics(const GameObject& object, const RectFrame& frame, DrawContext& context) {
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->isActiveAndEnabled())
            graphic->Draw(context, frame);
}

void DrawTree(const GameObject& object, const RectFrame& parent, DrawContext& context) {
    if (!object.activeSelf() || object.GetComponent<Canvas>()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const RectFrame frame = rt ? rt->Resolve(parent) : parent;
    DrawGraphics(object, frame, context);
    for (const Transform* child : object.transform().children())
        DrawTree(child->gameObject(), frame, context);
}

GameObject* HitGraphics(const GameObject& object, const RectFrame& frame, Vector2 point) {
    const auto& components = object.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* graphic = dynamic_cast<Graphic*>(it->get()); graphic && graphic->raycastTarget &&
                                                               graphic->isActiveAndEnabled() &&
                                                               graphic->HitTest(frame, point))
            return &graphic->gameObject();
    return nullptr;
}

GameObject* HitTree(const GameObject& object, const RectFrame& parent, Vector2 point) {
    if (!object.activeSelf() || object.GetComponent<Canvas>()) return nullptr;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const RectFrame frame = rt ? rt->Resolve(parent) : parent;
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitTree((*it)->gameObject(), frame, point)) return hit;
    return HitGraphics(object, frame, point);
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    if (width <= 0 || height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::size() const {
    const float s = ScaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

RectFrame Canvas::RootFrame() const {
    const float s = ScaleFactor();
    const Vector2 units = size();
    RectFrame frame;
    frame.scale = {s, s};
    frame.rect = Rect(0, 0, units.x, units.y);
    return frame;
}

void Canvas::Build(DrawContext& context) {
    context.canvasScale = ScaleFactor();
    const RectFrame root = RootFrame();
    DrawGraphics(gameObject(), root, context);
    for (const Transform* child : transform().children())
        DrawTree(child->gameObject(), root, context);
}

GameObject* Canvas::PointerHitTest(Vector2 screenPoint) const {
    const RectFrame root = RootFrame();
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = HitTree((*it)->gameObject(), root, screenPoint)) return hit;
    return HitGraphics(gameObject(), root, screenPoint);
}

void Canvas::OnEnable() {
    Overlay::Of(application()).Add(*this);
    Input::Of(application()).AddBlocker(*this);
}

void Canvas::OnDisable() {
    Overlay::Of(application()).Remove(*this);
    Input::Of(application()).RemoveBlocker(*this);
}

}  // namespace engine
