#pragma once

#include "engine/math/Vector.h"
#include "game/world/SiteModels.h"

namespace game {

// An axis-aligned box in world space; empty until something is added.
struct ModelBounds {
    engine::Vector3 min{1e30f, 1e30f, 1e30f};
    engine::Vector3 max{-1e30f, -1e30f, -1e30f};

    bool Empty() const { return min.x > max.x; }
    void Add(engine::Vector3 point);
    void Add(const ModelBounds& other);
    ModelBounds Grown(engine::Vector3 margin) const;
};

// The box around every vertex of a model's meshes where they stand now, shown or not.
ModelBounds BoundsOf(const SiteModel& model);

}  // namespace game
