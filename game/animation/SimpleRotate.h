#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// Spins a part (a fan, a drum) at a constant angular speed about its own axes.
class SimpleRotate : public engine::Component {
public:
    // The part that spins; left unset, this component's own object.
    engine::Ref<engine::GameObject> thisTransform;
    // Degrees per second about the part's own x, y and z axes.
    engine::Vector3 rotateVector;
    // Holds the part still while it went unseen in the last drawn frame: nobody can tell a
    // spinning fan's angle from another's, and a still part costs the frame nothing.
    bool restWhileUnseen = false;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
