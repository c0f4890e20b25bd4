#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Instantiate.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Keeps an element of a screen-space interface over a point of the world (a marker over a
// machine), wherever the camera goes: every frame the point's screen position becomes the
// element's position. While the point is behind the camera the element keeps its last
// position.
class UiElementByWorldPosition : public engine::Component, public engine::Copyable {
public:
    // Authored.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> worldPointTransform;
    engine::Ref<engine::RectTransform> uiRectTransform;

    engine::Component& CopyTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CopyMap& map) override;

protected:
    void Update() override;
};

}  // namespace game
