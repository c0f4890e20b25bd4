/*
 * Starting or stopping a flight first cancels the coroutines already running, so two flights never
 * pull the rig at once. A flight is a coroutine that takes one easing step per frame: the one-shot
 * kind fixes its goal at the start, the anchored kind reads its target's x again on every pass.
 * The anchor flag is kept by the public methods, not by the routines.
 */
#include "game/camera/MoveCameraAtPoint.h"

#include <algorithm>

#include "engine/app/Time.h"

namespace game {

void MoveCameraAtPoint::MoveCameraAt(float xPosition) {
    StopAllCoroutines();
    if (engine::GameObject* rig = cameraTransform.get()) {
        const engine::Vector3 at = rig->transform().position();
        StartCoroutine(MoveAt({xPosition + correction, at.y, at.z}));
    }
    // Reached even when the rig is gone: the anchor is released and both events fire without
    // waiting for arrival.
    cameraAnchored = false;
    onCameraTargetSelected.Invoke();
    onCameraTargetNotHold.Invoke();
}

void MoveCameraAtPoint::MoveCameraAtAlways(engine::Ref<engine::GameObject> targetTransform) {
    StopAllCoroutines();
    StartCoroutine(MoveAtAlways(std::move(targetTransform)));
    cameraAnchored = true;
    onCameraTargetHold.Invoke();
    onCameraTargetSelected.Invoke();
}

void MoveCameraAtPoint::Stop() {
    StopAllCoroutines();
    cameraAnchored = false;
}

void MoveCameraAtPoint::Approach(engine::Transform& rig, engine::Vector3 target) const {
    // Clamped so that a long frame lands on the target instead of overshooting: speed 1 and a 0.02
    // s frame cover 2% of the remaining distance.
    const float t = std::clamp(speed * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    const engine::Vector3 at = rig.position();
    rig.SetPosition(at + (target - at) * t);
}

engine::Routine MoveCameraAtPoint::MoveAt(engine::Vector3 target) {
    for (;;) {
        engine::GameObject* rig = cameraTransform.get();
        if (!rig) co_return;
        // Easing covers only a share of what is left, so this threshold is what ends the flight.
        if ((target - rig->transform().position()).Magnitude() <= minDist) co_return;
        Approach(rig->transform(), target);
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine MoveCameraAtPoint::MoveAtAlways(engine::Ref<engine::GameObject> targetTransform) {
    for (;;) {
        engine::GameObject* rig = cameraTransform.get();
        // A target that is gone leaves the rig where it is; the anchor holds until released.
        if (const engine::GameObject* target = targetTransform.get(); rig && target) {
            const engine::Vector3 at = rig->transform().position();
            Approach(rig->transform(), {target->transform().position().x + correction, at.y, at.z});
        }
        co_await engine::WaitForEndOfFrame();
    }
}

}  // namespace game
