#include "game/world/ModelBounds.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace game {

void ModelBounds::Add(engine::Vector3 point) {
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void ModelBounds::Add(const ModelBounds& other) {
    if (other.Empty()) return;
    Add(other.min);
    Add(other.max);
}

ModelBounds ModelBounds::Grown(engine::Vector3 margin) const {
    if (Empty()) return *this;
    return {min - margin, max + margin};
}

ModelBounds BoundsOf(const SiteModel& model) {
    ModelBounds bounds;
    for (const engine::MeshRenderer* renderer : model.renderers) {
        if (!renderer || !renderer->mesh) continue;
        // The mesh's own box, carried to the world by its corners: a little loose on a turned
        // part, and one pass over the shared mesh instead of moving every vertex.
        ModelBounds local;
        for (const engine::MeshVertex& v : renderer->mesh->vertices) local.Add(v.position);
        if (local.Empty()) continue;
        const engine::Transform& t = renderer->transform();
        for (int i = 0; i < 8; ++i)
            bounds.Add(t.TransformPoint({i & 1 ? local.max.x : local.min.x,
                                         i & 2 ? local.max.y : local.min.y,
                                         i & 4 ? local.max.z : local.min.z}));
    }
    return bounds;
}

}  // namespace game
