#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// A box that rays (the pointer's, from the main camera) can hit: `center` and `size` in the
// object's own space, so it moves, turns and scales with its transform.
class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    // Where a ray enters the box, as the distance along the ray (a unit direction gives world
    // units). A ray that starts inside the box does not hit it, nor does a box flattened to
    // nothing by a zero scale.
    bool Raycast(const Ray& ray, float& distance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
