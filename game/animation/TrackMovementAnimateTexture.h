#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// Makes a tracked machine's tracks look as if they run: the track textures scroll by the
// distance the machine moves along its own forward direction, and in opposite directions
// for the two sides while it turns. A machine that stands still costs nothing: the work
// happens only on frames its transform reports a change.
class TrackMovementAnimateTexture : public engine::Component {
public:
    // The machine whose movement drives the tracks.
    engine::Ref<engine::GameObject> machineTransform;
    // Texture distance per world unit moved forward.
    float speedFactor = 0;
    // Weights of the change of the machine's three Euler angles: (0, 1, 0) counts only turns
    // about the vertical axis.
    engine::Vector3 rotationDirection;
    // Texture distance per weighted degree of turn.
    float rotationFactor = 0;
    std::shared_ptr<engine::Material> trackMaterial_R;  // either may be left unset
    std::shared_ptr<engine::Material> trackMaterial_L;
    std::string textureName = "_BaseMap";
    // The direction in texture space in which the track pattern runs forward.
    engine::Vector2 trackTextureForward{0, 1};

    engine::Vector3 prevMachinePosition;
    engine::Vector3 prevRotationMachineRotation;

    // Both track textures back to offset (0, 0). Also run whenever the component is enabled.
    void ResetOffset();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float ForwardStep(const engine::Transform& machine);
    float TurningStep(const engine::Transform& machine);
    // Left and right both run by the step; with `directionDifference` the left runs back.
    void MoveTextures(float step, bool directionDifference);
};

}  // namespace game
