/*
 * Moves its transform along x with the pointer while a press is held, then lets it glide to a stop
 * after the release. Each frame's pointer movement is scaled by a border factor before it is
 * applied, and the result is clamped between the two borders. The drag and the glide share the
 * factor, the reset and the clamp, and a new press ends a running glide.
 */
#include "game/camera/MoveCamera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace game {

void MoveCamera::Awake() {
    startCameraPosition = transform().position();
}

void MoveCamera::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) cancelMoving = true;
}

void MoveCamera::Update() {
    const engine::Input& input = engine::Input::Current();
    if (!cancelMoving && !input.IsPressOnInterface()) DragStep();
    // Cleared after the drag step, so the release that ends a cancelled drag starts no glide.
    if (input.pointer().released) cancelMoving = false;
}

float MoveCamera::ScaledPointerX() const {
    const float inches = screenPointer ? screenPointer->GetDiagonalInches() : 1.0f;
    return engine::Input::Current().pointer().position.x * inches;
}

void MoveCamera::DragStep() {
    const engine::PointerState& pointer = engine::Input::Current().pointer();
    if (pointer.pressed) {
        if (tweakingRoutine) StopCoroutine(tweakingRoutine);
        tweakingRoutine = {};
        lastMouseX = ScaledPointerX();
    } else if (pointer.held) {
        const float x = ScaledPointerX();
        const float movement = x - lastMouseX;
        const float factor = BorderFactor(movement < 0);
        // Must run before the position is read: after a jump back, the movement is added to the
        // start position.
        ResetRule(factor);
        engine::Vector3 position = transform().position();
        position.x += movement * factor;
        transform().SetPosition(position);
        Clamp();
        lastMouseX = x;
    } else if (pointer.released) {
        // Only the movement since the last held frame drives the glide, so a pointer that rests
        // before the release leaves almost none.
        const float movement = ScaledPointerX() - lastMouseX;
        const float factor = BorderFactor(movement < 0);
        ResetRule(factor);
        tweakingRoutine = StartCoroutine(Tweaking(movement * factor));
    }
}

float MoveCamera::BorderFactor(bool moveUp) const {
    const engine::Camera* camera = cam.get();
    if (!camera) return 1;
    const float l = camera->WorldToViewportPoint({0, 0, borderLeft}).y;
    const float r = camera->WorldToViewportPoint({0, 0, borderRigth}).y;
    // Falls from nearly 1 at the view's top edge to 0 in the middle and is negative below it: 0.75
    // gives 0.5, 0.25 gives -0.5. This is the one case that triggers the reset.
    if (moveUp && l >= 0 && l < 1) return (l - 0.5f) * 2;
    // Runs the other way and stops at 0: 0.25 gives 0.5, and 0.5 or more gives 0. A border point
    // outside the view leaves the movement unscaled.
    if (!moveUp && r >= 0 && r < 1) return std::clamp(1 - 2 * r, 0.0f, 1.0f);
    return 1;
}

void MoveCamera::ResetRule(float factor) {
    if (factor < 0) transform().SetPosition(startCameraPosition);
}

void MoveCamera::Clamp() {
    engine::Vector3 position = transform().position();
    if (position.x < borderLeft) {
        position.x = borderLeft;
    } else if (position.x > borderRigth) {
        position.x = borderRigth;
    }
    // Height and depth are put back to the values stored in Awake, so only x can change.
    position.y = startCameraPosition.y;
    position.z = startCameraPosition.z;
    transform().SetPosition(position);
}

engine::Routine MoveCamera::Tweaking(float force) {
    for (;;) {
        if (force >= -0.01f && force <= 0.01f) co_return;
        const float factor = BorderFactor(force < 0);
        ResetRule(factor);
        engine::Vector3 position = transform().position();
        position.x += factor * (force * sensitivityFactor);
        transform().SetPosition(position);
        Clamp();
        // The force loses a tenth per frame, not per second: starting from 1, it takes 44 frames
        // to drop below 0.01. The sensitivity scales the distance but not this duration.
        force *= 0.9f;
        co_await engine::WaitForEndOfFrame();
    }
}

}  // namespace game
