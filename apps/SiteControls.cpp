/*
 * Connects the pointer to the game world. The install function gives each equipment body a
 * collider and a click handler, and gives the camera rig a drag component with the view height it
 * needs. That component then follows the pointer frame by frame.
 */
#include "apps/SiteControls.h"

#include <cmath>

#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/Equipment.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"

namespace apps {

void SiteDrag::Update() {
    const engine::PointerState& pointer = engine::Input::Current().pointer();
    if (pointer.pressed && !engine::Input::Current().IsPressOnInterface()) {
        dragging = true;
        // Starting from the press position makes the first movement zero, so the rig does not
        // jump.
        lastX = pointer.position.x;
    }
    if (!pointer.held) dragging = false;
    if (!dragging) return;
    // With a view height of 18 and a screen 900 pixels high, a pixel is 0.02 units: a drag of 50
    // pixels to the right moves the rig 1 unit to the left.
    const float unitsPerPixel = viewHeight / static_cast<float>(engine::Screen::height());
    const float moved = pointer.position.x - lastX;
    lastX = pointer.position.x;
    if (moved == 0) return;
    engine::Transform& rig = transform();
    engine::Vector3 at = rig.position();
    at.x -= moved * unitsPerPixel;
    rig.SetPosition(at);
}

void InstallSiteControls(engine::Application& app) {
    for (game::PurchaseView* view : app.FindObjectsOfType<game::PurchaseView>()) {
        auto* equipment = dynamic_cast<game::Equipment*>(view->buyable.get());
        engine::GameObject* body = view->body.get();
        if (!equipment || !body) continue;
        // The body is a unit box scaled to its size: the collider's default box fits it.
        body->AddComponent<engine::BoxCollider>();
        engine::Ref<game::Equipment> paid(equipment);
        body->AddComponent<engine::EventTrigger>().Add(engine::EventTriggerType::PointerClick,
                                                       [paid](const engine::PointerEventData&) {
                                                           // Tested at the click, since the handler is
                                                           // installed before the machine need be bought.
                                                           if (paid && paid->IsPurchased())
                                                               paid->MakeProfit();
                                                       });
    }
    const game::CameraRigLayout& camera = game::SiteLayout().camera;
    // The visible height is 2 * distance * tan(half the angle); dividing by 360 instead of 180
    // halves the angle while turning degrees into radians.
    const float height = 2 * camera.distance * std::tan(camera.fieldOfView * 3.14159265f / 360.0f);
    for (engine::GameObject* root : app.scenes().GetActiveScene()->GetRootGameObjects())
        if (root->name() == game::kCameraRigName)
            root->AddComponent<SiteDrag>().viewHeight = height;
}

}  // namespace apps
