#pragma once

#include <limits>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace engine {

class Application;
class BoxCollider;
class GameObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    float distance = 0;
    Vector3 point;
};

// Ray queries against the enabled colliders of the running application.
class Physics {
public:
    // The nearest collider the ray enters within `maxDistance`; on equal distances, the one
    // enabled first.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());

    // Colliders register themselves while enabled.
    static void Add(Application& app, BoxCollider& collider);
    static void Remove(Application& app, BoxCollider& collider);
};

}  // namespace engine
