#include "game/ui/widgets/UiElementByWorldPosition.h"

namespace game {

void UiElementByWorldPosition::Update() {
    engine::Camera* camera = cam.get();
    engine::GameObject* point = worldPointTransform.get();
    engine::RectTransform* element = uiRectTransform.get();
    // One of the three was destroyed (a sold machine, a closed panel): the element stays put.
    if (!camera || !point || !element) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(point->transform().position());
    // Behind the camera (or on its plane) a point has no place on screen: the mirrored x and y
    // the projection gives there would put the marker over the wrong part of the site.
    if (screen.z <= 0) return;
    element->SetPosition({screen.x, screen.y});
}

engine::Component& UiElementByWorldPosition::CopyTo(engine::GameObject& target) const {
    UiElementByWorldPosition& copy = target.AddComponent<UiElementByWorldPosition>();
    copy.cam = cam;
    copy.worldPointTransform = worldPointTransform;
    copy.uiRectTransform = uiRectTransform;
    copy.SetEnabled(enabled());
    return copy;
}

void UiElementByWorldPosition::RemapReferences(const engine::CopyMap& map) {
    cam = map.Map(cam.get());
    worldPointTransform = map.Map(worldPointTransform.get());
    uiRectTransform = map.Map(uiRectTransform.get());
}

}  // namespace game
