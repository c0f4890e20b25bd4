/*
 * Tracks the enabled directional lights of the running application so that main() can name one.
 * Enabling inserts a light into the shared list and disabling removes it; the list doesn't own
 * them.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct LightList {
    std::vector<Light*> lights;
};

}  // namespace

Vector3 Light::Direction() const {
    return transform().rotation() * Vector3{0, 0, 1};
}

Light* Light::main() {
    if (!Application::HasCurrent()) return nullptr;
    const auto& lights = Application::Current().Statics<LightList>().lights;
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    auto& lights = application().Statics<LightList>().lights;
    // Sorted by instance id, so a light enabled late but with a lower id still comes before the
    // others and becomes main().
    const auto at = std::lower_bound(
        lights.begin(), lights.end(), this,
        [](const Light* a, const Light* b) { return a->InstanceId() < b->InstanceId(); });
    lights.insert(at, this);
}

void Light::OnDisable() {
    auto& lights = application().Statics<LightList>().lights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

}  // namespace engine
