/*
 * Checks the part tables that describe machines, camps and grounds, and the scene models built
 * from them. The table tests read the static lists directly and need no application: they look at
 * names, parent order, sizes and heights. The build tests use Stage for a live scene and compare
 * the built model with the table it came from, so the two cannot drift apart. kKinds drives the
 * checks that are to hold for each kind of machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/world/SiteModels.h"

using game::EquipmentType;
using game::ModelPart;
using game::PartShape;
using game::SiteModels;

namespace {

// Written out by hand, so a new kind is covered by the loops below only once it is added here. Its
// length is also the expected number of different outlines.
const EquipmentType kKinds[] = {
    EquipmentType::Excavator,    EquipmentType::Dumper,        EquipmentType::Wash,
    EquipmentType::Generator,    EquipmentType::Pump,          EquipmentType::Loader,
    EquipmentType::Dozer,        EquipmentType::Conveyor,      EquipmentType::Dredge_Excavator,
    EquipmentType::Dredge_Drill, EquipmentType::Dredge_Bucket,
};

// Matches the full name, so "Blade" does not find "Blade_1".
bool Has(const std::vector<ModelPart>& parts, const std::string& name) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const ModelPart& p) { return name == p.name; });
}

// An application with an empty scene to build models into.
struct Stage {
    // The scene just added has index 0, and loading it makes it the active one that scene() hands
    // out, so this has to happen before any model is built.
    Stage() {
        app.scenes().AddScene("S", [](engine::Scene&) {});
        app.scenes().LoadScene(0);
    }
    engine::Scene& scene() { return *app.scenes().GetActiveScene(); }
    engine::Application app;
};

}  // namespace

TEST(SiteModels, EveryKindHasItsOwnWellFormedTableWithOneBody) {
    // Collects one outline per kind, a list of part names and shapes. A set drops duplicates, so
    // two kinds with equal outlines would leave it smaller than kKinds.
    std::set<std::vector<std::string>> outlines;
    for (EquipmentType kind : kKinds) {
        SCOPED_TRACE(game::ToString(kind));
        const auto& parts = SiteModels::EquipmentParts(kind);
        ASSERT_GE(parts.size(), 8u) << "enough parts to read as a machine";
        EXPECT_EQ(std::count_if(parts.begin(), parts.end(),
                                [](const ModelPart& p) { return std::string(p.name) == "Body"; }),
                  1);
        std::vector<std::string> outline;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // A part may only refer to an earlier one, so a single pass through the table always
            // finds the parent already made. Part 0 can pass only with a negative index, which
            // means it has no parent in the table.
            EXPECT_LT(parts[i].parent, static_cast<int>(i)) << parts[i].name << ": parent first";
            // A zero on any axis makes the product 0, which catches a part that would be flat or
            // invisible.
            EXPECT_GT(parts[i].scale.x * parts[i].scale.y * parts[i].scale.z, 0) << parts[i].name;
            // Sizes, positions and paints are left out, so kinds that differ only in those count
            // as the same model.
            outline.push_back(std::string(parts[i].name) + "/" +
                              std::to_string(static_cast<int>(parts[i].shape)));
        }
        outlines.insert(outline);
    }
    EXPECT_EQ(outlines.size(), std::size(kKinds)) << "no two kinds share a model";
}

// The lists are a minimum: a table may hold more parts, but dropping or renaming one of these
// fails with the kind and the part in the message.
TEST(SiteModels, EachKindCarriesThePartsThatNameIt) {
    struct Case {
        EquipmentType kind;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {EquipmentType::Excavator, {"Track_L", "Track_R", "Boom", "Arm", "Bucket", "Cab"}},
        {EquipmentType::Dumper, {"Bed", "Wheel_FL", "Wheel_RR", "Cab", "Load"}},
        {EquipmentType::Wash, {"Drum", "Hopper", "Chute"}},
        {EquipmentType::Generator, {"Fan", "Blade_1", "Stack"}},
        {EquipmentType::Pump, {"Volute", "PipeUp", "PipeDown", "Hose"}},
        {EquipmentType::Loader, {"Bucket", "Arm_L", "Wheel_FL", "Cab"}},
        {EquipmentType::Dozer, {"Blade", "Track_L", "Track_R", "Ripper"}},
        {EquipmentType::Conveyor, {"Belt", "HeadDrum", "TailDrum", "Pile"}},
        {EquipmentType::Dredge_Excavator, {"Pontoon_L", "Pontoon_R", "Boom", "Bucket"}},
        {EquipmentType::Dredge_Drill, {"Pontoon_L", "Pontoon_R", "Mast_L", "Drill"}},
        {EquipmentType::Dredge_Bucket, {"Pontoon_L", "Pontoon_R", "Ladder", "Chain"}},
    };
    for (const Case& c : cases)
        for (const std::string& part : c.parts)
            EXPECT_TRUE(Has(SiteModels::EquipmentParts(c.kind), part))
                << game::ToString(c.kind) << " lacks " << part;
}

// A Group part has no mesh of its own and only carries other parts, so it counts as a moving part
// and gets no renderer. A table of 12 parts with 2 groups, for example, has to give 10 renderers
// and 2 moving parts.
TEST(SiteModels, ABuiltModelHasARendererPerShapedPartAndItsMovingParts) {
    Stage stage;
    const SiteModels models;
    for (EquipmentType kind : kKinds) {
        SCOPED_TRACE(game::ToString(kind));
        const auto& parts = SiteModels::EquipmentParts(kind);
        const game::SiteModel model = models.BuildEquipment(stage.scene(), nullptr, kind);
        // Stops here on a null root, since the lines below go on to use the model.
        ASSERT_NE(model.root, nullptr);
        EXPECT_EQ(model.body->name(), "Body");
        const auto shaped = std::count_if(parts.begin(), parts.end(), [](const ModelPart& p) {
            return p.shape != PartShape::Group;
        });
        EXPECT_EQ(static_cast<long>(model.renderers.size()), shaped);
        for (engine::MeshRenderer* r : model.renderers) {
            EXPECT_NE(r->mesh, nullptr);
            EXPECT_NE(r->material, nullptr);
        }
        const auto groups = static_cast<std::size_t>(
            std::count_if(parts.begin(), parts.end(),
                          [](const ModelPart& p) { return p.shape == PartShape::Group; }));
        EXPECT_EQ(model.movingParts.size(), groups);
    }
}

// Each model needs its own material because the texture offset is kept per material: with a shared
// one, one machine's tracks would drag all the others along. The texture itself can be shared, as
// moving the offset does not change it.
TEST(SiteModels, EachModelRunsItsOwnTracksOnASharedTexture) {
    Stage stage;
    const SiteModels models;
    const game::SiteModel a = models.BuildEquipment(stage.scene(), nullptr, EquipmentType::Dozer);
    const game::SiteModel b =
        models.BuildEquipment(stage.scene(), nullptr, EquipmentType::Excavator);
    const game::SiteModel still =
        models.BuildEquipment(stage.scene(), nullptr, EquipmentType::Generator);
    // A Dozer has two tracks, Track_L and Track_R, yet one running material, so a single offset
    // moves both.
    ASSERT_EQ(a.runningMaterials.size(), 1u) << "both tracks run together";
    ASSERT_EQ(b.runningMaterials.size(), 1u);
    EXPECT_TRUE(still.runningMaterials.empty());
    EXPECT_NE(a.runningMaterials[0].material, b.runningMaterials[0].material);
    EXPECT_EQ(a.runningMaterials[0].material->mainTexture(),
              b.runningMaterials[0].material->mainTexture());
    // Two null textures would also pass the equality above, so this makes sure that there is a
    // texture to share.
    ASSERT_NE(a.runningMaterials[0].material->mainTexture(), nullptr);
    // Shifts the dozer's tracks by 0.3 and expects 0 on the excavator and on the common Tread
    // material, which shows that the running materials are copies and not the common one.
    a.runningMaterials[0].material->SetTextureOffset("_BaseMap", {0.3f, 0});
    EXPECT_EQ(b.runningMaterials[0].material->GetTextureOffset("_BaseMap").x, 0);
    EXPECT_EQ(models.Material(game::Paint::Tread)->GetTextureOffset("_BaseMap").x, 0);
}

TEST(SiteModels, DredgesFloatWithTheirPontoonsThroughTheWaterLine) {
    for (EquipmentType kind : {EquipmentType::Dredge_Excavator, EquipmentType::Dredge_Drill,
                               EquipmentType::Dredge_Bucket}) {
        for (const ModelPart& p : SiteModels::EquipmentParts(kind)) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test that takes both Pontoon_L and Pontoon_R.
            if (std::string(p.name).rfind("Pontoon", 0) != 0) continue;
            EXPECT_LT(p.position.y - p.scale.y / 2, 0) << game::ToString(kind);
            EXPECT_GT(p.position.y + p.scale.y / 2, 0) << game::ToString(kind);
        }
    }
}

TEST(SiteModels, EveryCampHasAFlagAndEveryGroundItsFeature) {
    for (int variant = 0; variant < 3; ++variant) {
        EXPECT_TRUE(Has(SiteModels::CampParts(variant), "Flag")) << variant;
        EXPECT_TRUE(Has(SiteModels::CampParts(variant), "Pole")) << variant;
    }
    // Compares addresses, not contents: with three variants, 4 wraps to 4 - 3 = 1 and has to
    // return the very same table.
    EXPECT_EQ(&SiteModels::CampParts(4), &SiteModels::CampParts(1)) << "variants wrap round";
    struct Case {
        game::MineGround ground;
        const char* feature;
    };
    // One part for each ground that sets it apart from the others; the loop also checks the slab
    // that they all start with.
    const Case cases[] = {{game::MineGround::Quarry, "Terrace_3"},
                          {game::MineGround::Riverbank, "River"},
                          {game::MineGround::OpenPit, "Step_3"},
                          {game::MineGround::Lagoon, "Water"},
                          {game::MineGround::DeepShaft, "Sheave"}};
    for (const Case& c : cases) {
        const auto& parts = SiteModels::GroundParts(c.ground);
        EXPECT_TRUE(Has(parts, c.feature)) << c.feature;
        // Every ground's slab comes first and has its top at y = 0.
        ASSERT_FALSE(parts.empty());
        EXPECT_STREQ(parts[0].name, "Body");
        // The slab's centre lies half its thickness below zero, so a slab 1 thick sits at y =
        // -0.5. Things placed at y = 0 then stand on its surface.
        EXPECT_FLOAT_EQ(parts[0].position.y + parts[0].scale.y / 2, 0);
    }
}
