#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/EquipmentType.h"

namespace game {

// The shapes the site's models are cut from: shared meshes, each part scales one.
enum class PartShape : int {
    Group,  // no mesh: a pivot other parts turn with (a drum, a fan, a tipping bed)
    Box,
    Cylinder,  // upright; turned 90 degrees about x it rolls along x like a wheel
    Cone,
    Pyramid,
    Wedge,
    Track,       // a crawler track belt, 3 x 0.8 x 0.5 at scale 1, its tread running
    Belt,        // a conveyor belt, 8 x 0.3 x 0.8 at scale 1
    BucketLine,  // a dredge's bucket chain, 5 x 0.6 x 0.7 at scale 1
    Plane,
};

// The colours of the site. Machines are construction yellow and orange with dark running
// gear; dredges white and red.
enum class Paint : int {
    Yellow,
    Orange,
    Dark,
    Steel,
    Glass,
    White,
    Red,
    Canvas,
    Green,
    Wood,
    Roof,
    FlagRed,
    FlagBlue,
    Quarry,
    QuarryRock,
    Sand,
    River,
    Ochre,
    OchreStep,
    Lagoon,
    Earth,
    EarthDark,
    Dirt,
    Grass,
    Hill,
    Foliage,
    Bark,
    Ore,
    Foam,
    Rut,
    Tread,      // a track's tread texture
    BeltTread,  // a conveyor's or bucket line's running surface
    Count
};

// The ground each mine stands on.
enum class MineGround : int { Quarry, Riverbank, OpenPit, Lagoon, DeepShaft };

// One part of a model, relative to its parent part (or the model's root when parent < 0).
struct ModelPart {
    const char* name;
    PartShape shape;
    Paint paint;
    engine::Vector3 position;
    engine::Vector3 euler{};
    engine::Vector3 scale{1, 1, 1};
    int parent = -1;
};

// A pivot of a model and how it moves while its machine works: a drum, a fan or a drill
// spins, a dumper's bed tips; the others (a blade, an incline) only carry their children.
struct MovingPart {
    engine::GameObject* object = nullptr;
    engine::Vector3 spin;  // degrees a second about its own x, y and z
    bool tips = false;
};

// A model's own copy of a running surface's material: a crawler's tracks, or a conveyor's
// belt and a dredge's bucket chain.
struct RunningMaterial {
    std::shared_ptr<engine::Material> material;
    bool belt = false;  // a belt or a bucket chain, which runs by itself; else tracks
};

// What a built model exposes to whatever animates or checks it.
struct SiteModel {
    engine::GameObject* root = nullptr;
    // The part a player would point at: its centre lies on the machine's main body.
    engine::GameObject* body = nullptr;
    // A camp's flag (its part named "Flag"), which sways in the wind; none elsewhere.
    engine::GameObject* flag = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
    // Each model runs its own tracks and belts: move these materials' "_BaseMap" offset.
    std::vector<RunningMaterial> runningMaterials;
    // Its pivots (the parts without a mesh), with how each of them moves.
    std::vector<MovingPart> movingParts;
};

// Builds the site's models from tables of parts, sharing one mesh per shape and one material
// per paint, so the whole site draws in a few dozen instanced calls. No asset files: the
// meshes are procedural and the two textures are drawn in code. Keep one SiteModels for a
// scene's building; the models keep what they use alive after it is gone.
class SiteModels {
public:
    SiteModels();

    // The parts of a piece of equipment; ground at y = 0, its front towards +x.
    static const std::vector<ModelPart>& EquipmentParts(EquipmentType type);
    // Tents and cabins with a flag: variants 0 to kCampVariants - 1 (others wrap round).
    static constexpr int kCampVariants = 3;
    static const std::vector<ModelPart>& CampParts(int variant);
    // A mine's ground, 26 wide along x and reaching from z = -7 to z = 14, its top at y = 0.
    static const std::vector<ModelPart>& GroundParts(MineGround ground);

    SiteModel BuildEquipment(engine::Scene& scene, engine::GameObject* parent,
                             EquipmentType type) const;
    SiteModel BuildCamp(engine::Scene& scene, engine::GameObject* parent, int variant) const;
    // Any table of parts, under a new object named `name`.
    SiteModel Build(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                    const std::vector<ModelPart>& parts) const;

    const std::shared_ptr<engine::Material>& Material(Paint paint) const {
        return materials[static_cast<int>(paint)];
    }
    // A pale see-through stand-in, for things that can be bought but are not yet.
    const std::shared_ptr<engine::Material>& Ghost() const { return ghost; }
    static engine::Color PaintColor(Paint paint);

private:
    std::shared_ptr<const engine::Mesh> meshes[static_cast<int>(PartShape::Plane) + 1];
    std::shared_ptr<engine::Material> materials[static_cast<int>(Paint::Count)];
    std::shared_ptr<engine::Material> ghost;
};

}  // namespace game
