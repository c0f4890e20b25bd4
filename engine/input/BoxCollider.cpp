/*
 * Tests a ray against a box, axis by axis in the box's local space, and keeps the collider
 * registered with Physics while it is enabled.
 */
#include "engine/input/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Application.h"
#include "engine/input/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float& distance) const {
    const Vector3 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    // In the box's own space the ray is still a straight line with the same parameter.
    const Vector3 origin = transform().InverseTransformPoint(ray.origin);
    // The direction is not normalised, which would break that shared parameter.
    const Vector3 direction =
        transform().InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Vector3 half{std::fabs(size.x) / 2, std::fabs(size.y) / 2, std::fabs(size.z) / 2};
    const float o[3] = {origin.x - center.x, origin.y - center.y, origin.z - center.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {half.x, half.y, half.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by zero; it either misses or leaves the range
        // unchanged.
        if (d[axis] == 0) {
            if (o[axis] < -h[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t0 = (-h[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // Negative when the box is behind the ray or the origin is inside it; neither counts as a hit.
    if (enter < 0) return false;
    // Turns the parameter into world distance: enter 2 with a direction of length 3 gives 6.
    distance = enter * ray.direction.Magnitude();
    return true;
}

void BoxCollider::OnEnable() {
    Physics::Add(application(), *this);
}

void BoxCollider::OnDisable() {
    Physics::Remove(application(), *this);
}

}  // namespace engine
