/*
 * Turns the latched pointer state into trigger calls, once per frame. LatchInput settles the state
 * and whether a new press belongs to the interface; the interface and world runs then read that,
 * and each hands its presses to its own PointerRouting, which remembers the trigger for the
 * release. Latching has to come first, or both runs would act on the previous frame's state.
 */
#include "engine/input/PointerSystems.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

PointerEventData EventData(const PointerState& pointer) {
    PointerEventData data;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    return data;
}

// The world object under a screen point, through the main camera; null over nothing.
GameObject* WorldHit(Vector2 screenPoint, PointerEventData& data) {
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    // A collider farther along the ray than the far clip distance counts as nothing.
    if (!Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit,
                          camera->farClipPlane))
        return nullptr;
    data.hasWorldPoint = true;
    data.worldPoint = hit.point;
    return hit.gameObject;
}

}  // namespace

void LatchInput(Application& app) {
    Input::Of(app).Latch(app.time().unscaledTime);
}

void RunInterfacePointer(Application& app) {
    Input& input = Input::Of(app);
    const PointerState& pointer = input.pointer();
    if (pointer.pressed && input.IsPressOnInterface())
        input.interfaceRouting().Press(input.InterfaceTarget(), EventData(pointer));
    // Goes by the routing's own press, not by what lies under the pointer now: a press that began
    // on a trigger and ends beside it still gets its up event.
    if (pointer.released && input.interfaceRouting().HasPress())
        input.interfaceRouting().Release(input.InterfaceTarget(), EventData(pointer));
}

void RunWorldPointer(Application& app) {
    Input& input = Input::Of(app);
    const PointerState& pointer = input.pointer();
    if (pointer.pressed && !input.IsPressOnInterface()) {
        PointerEventData data = EventData(pointer);
        // Must run before data is passed on, because it also fills in the world point.
        GameObject* hit = WorldHit(pointer.position, data);
        input.worldRouting().Press(hit, data);
    }
    if (pointer.released && input.worldRouting().HasPress()) {
        // Released over the interface: nothing in the world is under the pointer.
        PointerEventData data = EventData(pointer);
        // A null hit still sends the up event to the pressed trigger, but no trigger answers for
        // null, so no click follows.
        GameObject* hit =
            input.IsPointerOverInterface() ? nullptr : WorldHit(pointer.position, data);
        input.worldRouting().Release(hit, data);
    }
}

namespace {
// The registrations live as long as the application; installing again replaces them.
struct InstalledPointerSystems {
    PhaseList::Registration latch, interface, world;
};
}  // namespace

void InstallPointerSystems(Application& app) {
    // The callbacks hold the application by reference, so their registrations are kept in its own
    // statics.
    auto& installed = app.Statics<InstalledPointerSystems>();
    installed.latch = app.inputSystems().Add(phase::kInterface, [&app] { LatchInput(app); });
    installed.interface =
        app.pointerSystems().Add(phase::kInterface, [&app] { RunInterfacePointer(app); });
    installed.world = app.pointerSystems().Add(phase::kWorld, [&app] { RunWorldPointer(app); });
}

}  // namespace engine
