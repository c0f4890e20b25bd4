#include "game/animation/TrackMovementAnimateTexture.h"

namespace game {

void TrackMovementAnimateTexture::OnEnable() {
    if (engine::GameObject* machine = machineTransform.get()) {
        prevMachinePosition = machine->transform().position();
        // Recording the heading here too keeps a machine authored at an angle from jerking
        // its tracks by that whole angle on its first frame.
        prevRotationMachineRotation = machine->transform().eulerAngles();
    }
    ResetOffset();
}

void TrackMovementAnimateTexture::ResetOffset() {
    for (const auto& material : {trackMaterial_R, trackMaterial_L})
        if (material) material->SetTextureOffset(textureName, {0, 0});
}

void TrackMovementAnimateTexture::Update() {
    engine::GameObject* machine = machineTransform.get();
    if (!machine) return;
    engine::Transform& t = machine->transform();
    if (!t.hasChanged) return;
    MoveTextures(ForwardStep(t), false);
    MoveTextures(TurningStep(t), true);
    t.hasChanged = false;
}

float TrackMovementAnimateTexture::ForwardStep(const engine::Transform& machine) {
    const engine::Vector3 position = machine.position();
    const engine::Vector3 forward = machine.rotation() * engine::Vector3{0, 0, 1};
    const float step = engine::Vector3::Dot(position - prevMachinePosition, forward) * speedFactor;
    prevMachinePosition = position;
    return step;
}

float TrackMovementAnimateTexture::TurningStep(const engine::Transform& machine) {
    // Plain differences of angles in 0..360: crossing 360 reads as a turn of almost a whole
    // circle back, once, as the authored factors were tuned for.
    const engine::Vector3 angles = machine.eulerAngles();
    const float step =
        engine::Vector3::Dot(angles - prevRotationMachineRotation, rotationDirection) *
        rotationFactor;
    prevRotationMachineRotation = angles;
    return step;
}

void TrackMovementAnimateTexture::MoveTextures(float step, bool directionDifference) {
    if (step == 0) return;
    const engine::Vector2 run = trackTextureForward * step;
    if (trackMaterial_L)
        trackMaterial_L->SetTextureOffset(
            textureName, trackMaterial_L->GetTextureOffset(textureName) +
                             (directionDifference ? engine::Vector2{0, 0} - run : run));
    if (trackMaterial_R)
        trackMaterial_R->SetTextureOffset(textureName,
                                          trackMaterial_R->GetTextureOffset(textureName) + run);
}

}  // namespace game
