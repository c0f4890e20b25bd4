#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// Pins one transform to another every frame: the same position, and the target's rotation
// turned further by a fixed set of Euler angles.
class ObjectConstraints : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectTransform;
    engine::Ref<engine::GameObject> targetObjectTransform;
    engine::Vector3 rotation;  // degrees, added to the target's angles

protected:
    void Update() override;
};

}  // namespace game
