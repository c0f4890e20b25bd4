/*
 * Keeps a list of box colliders in the application's statics and answers a ray query by testing
 * them one by one for the nearest entry point. The list holds bare pointers, so a collider must be
 * removed before it is destroyed.
 */
#include "engine/input/Physics.h"

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
struct ColliderList {
    std::vector<BoxCollider*> colliders;  // in the order they were enabled
};
}  // namespace

void Physics::Add(Application& app, BoxCollider& collider) {
    auto& list = app.Statics<ColliderList>().colliders;
    if (std::find(list.begin(), list.end(), &collider) == list.end()) list.push_back(&collider);
}

void Physics::Remove(Application& app, BoxCollider& collider) {
    auto& list = app.Statics<ColliderList>().colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    // With no running application there is no list to search, so the query is a miss.
    if (!Application::HasCurrent()) return false;
    bool found = false;
    for (BoxCollider* collider : Application::Current().Statics<ColliderList>().colliders) {
        float distance = 0;
        if (!collider->isActiveAndEnabled() || !collider->Raycast(ray, distance)) continue;
        // The old hit.distance counts only once something was found, as the caller may pass in a
        // used hit. Entry distances 5, 3, 3 keep the second collider.
        if (distance > maxDistance || (found && distance >= hit.distance)) continue;
        found = true;
        hit.collider = collider;
        hit.gameObject = &collider->gameObject();
        hit.distance = distance;
        hit.point = ray.GetPoint(distance);
    }
    return found;
}

}  // namespace engine
