/*
 * Builds the visible site around mines that already exist in the scene. It finds the mine slots,
 * sets them in a row, gives each its ground, camp and machine models, and attaches a view that
 * follows each purchase. Then it adds the surroundings, sun, sky settings and camera. Positions
 * come from one shared table, so the row, the scenery and the camera agree. It adds objects
 * without looking for earlier ones, so it is meant to run once per scene.
 */
#include "game/world/SiteLayout.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/economy/MineSlot.h"
#include "game/world/PurchaseView.h"

namespace game {

namespace {

using G = MineGround;

// Dredges float on the water boxes of their ground (their origin is the water line); the
// other machines stand on the ground. Yaws turn each one a little towards the camera.
const SiteLayoutTables& Tables() {
    static const SiteLayoutTables tables = [] {
        SiteLayoutTables t;
        // Each row holds the ground, the machine poses in the order of the mine's pieces, the camp
        // pose and the camp variant. A pose is a position and a yaw in degrees, with an optional
        // scale: the 1.4 in the riverbank row enlarges that machine only. The 0.09 heights equal
        // the tops of the water boxes in the open pit and lagoon grounds.
        t.mines = {
            {G::Quarry,
             {{{6.5f, 0, 1.0f}, 20}, {{0, 0, 0}, -20}, {{-6.5f, 0, 2.0f}, 15}},
             {{-1.5f, 0, 6.6f}, -15},
             0},
            {G::Riverbank,
             {{{6.5f, 0, 1.0f}, 15}, {{0, 0, 2.4f}, 10, 1.4f}, {{-6.5f, 0, 0.5f}, 25}},
             {{8.5f, 0, 9.0f}, 10},
             1},
            {G::OpenPit,
             {{{7.0f, 0, 0.5f}, 25}, {{1.5f, 0, 3.5f}, 0}, {{-6.5f, 0.09f, 1.5f}, 20}},
             {{8.5f, 0, 8.0f}, -10},
             2},
            {G::Lagoon,
             {{{7.5f, 0.09f, 2.0f}, 15}, {{0, 0.09f, 3.0f}, -10}, {{-8.0f, 0, 0}, 30}},
             {{-8.0f, 0, 8.0f}, 15},
             0},
            {G::DeepShaft,
             {{{6.5f, 0, 0.5f}, 20}, {{0, 0, 2.0f}, -15}, {{-6.5f, 0, 1.0f}, 15}},
             {{-9.0f, 0, 6.0f}, -20},
             1},
        };
        return t;
    }();
    return tables;
}

void Place(engine::GameObject& object, const SlotPose& pose) {
    // The pose is local, so it is measured from the parent, and the mine can be moved without
    // changing the table.
    object.transform().SetLocalPosition(pose.position);
    object.transform().SetLocalEulerAngles({0, pose.yaw, 0});
    object.transform().SetLocalScale({pose.scale, pose.scale, pose.scale});
}

PurchaseView& AddView(engine::GameObject& owner, BuyableObject& buyable, const SiteModel& model,
                      const SiteModels& models) {
    auto& view = owner.AddComponent<PurchaseView>();
    // PurchaseView reads these fields when it wakes, so they must all be filled before then.
    view.buyable = &buyable;
    view.model = model.root;
    view.body = model.body;
    for (engine::MeshRenderer* r : model.renderers) view.renderers.emplace_back(r);
    view.ghostMaterial = models.Ghost();
    return view;
}

// Grass under everything, the road joining the mines, hills and trees around them.
void BuildSurroundings(engine::Scene& scene, const SiteModels& models, std::size_t mineCount) {
    const float spacing = Tables().mineSpacing;
    const float left = -spacing * static_cast<float>(mineCount);
    // Mines run from x = 0 towards negative x, and this is the middle of the row. With 5 mines 30
    // apart, left is -150, the centre is -60 and the mines stand from 0 to -120. The span of 150
    // leaves half a spacing beyond each end mine.
    const float centre = (left + spacing) * 0.5f;
    const float span = spacing * static_cast<float>(mineCount);
    // Heights are stacked to keep the surfaces apart: grass tops out at -0.05, under the mine
    // slabs at 0, the road at 0.05 and the ruts at 0.06. The road runs across the front of the
    // slabs, which begin at z = -7.
    std::vector<ModelPart> parts = {
        {"Grass", PartShape::Box, Paint::Grass, {centre, -0.3f, 40}, {}, {span + 200, 0.5f, 160}},
        {"Road", PartShape::Box, Paint::Dirt, {centre, 0.02f, -4.6f}, {}, {span + 40, 0.06f, 2.4f}},
        {"Rut_1",
         PartShape::Box,
         Paint::Rut,
         {centre, 0.055f, -5.1f},
         {},
         {span + 40, 0.01f, 0.3f}},
        {"Rut_2",
         PartShape::Box,
         Paint::Rut,
         {centre, 0.055f, -4.1f},
         {},
         {span + 40, 0.01f, 0.3f}},
    };
    // Hills far behind, trees along the back and the sides: a fixed scatter, the same every
    // run.
    for (int i = 0; i < 9; ++i) {
        // Dividing by 8 spreads 9 hills evenly with one at each end. For 5 mines 30 apart, x goes
        // from 10 to -180.
        const float x = spacing - 20 - static_cast<float>(i) * (span + 40) / 8.0f;
        // The remainder mixes the heights without random numbers: 10, 16, 22, 13, 19, then again
        // from 10. The base is sunk to y = -1.
        const float h = 10 + static_cast<float>((i * 7) % 5) * 3;
        parts.push_back({"Hill",
                         PartShape::Cone,
                         Paint::Hill,
                         {x, h * 0.5f - 1, 70 + (i % 3) * 9.0f},
                         {0, i * 17.0f, 0},
                         {34 + (i % 4) * 6.0f, h, 26}});
    }
    for (int i = 0; i < 40; ++i) {
        // The 40 trees reach 8 beyond both ends of the span: from 23 to -143 in the same example.
        // Their z starts at 17.5, behind the slabs' back edge at 14.
        const float x = spacing * 0.5f + 8 - static_cast<float>(i) * (span + 16) / 39.0f;
        const float z = 17.5f + static_cast<float>((i * 5) % 7) * 1.6f;
        const float s = 0.8f + static_cast<float>((i * 3) % 4) * 0.15f;
        parts.push_back({"Trunk",
                         PartShape::Cylinder,
                         Paint::Bark,
                         {x, 0.6f * s, z},
                         {},
                         {0.35f * s, 1.2f * s, 0.35f * s}});
        // The crown starts at 0.7 * s, below the trunk's top at 1.2 * s, so no gap opens between
        // them at any scale.
        parts.push_back({"Tree",
                         PartShape::Cone,
                         Paint::Foliage,
                         {x, 2.3f * s, z},
                         {0, i * 23.0f, 0},
                         {2.0f * s, 3.2f * s, 2.0f * s}});
    }
    // No parent is given, so the parts above are in world coordinates.
    models.Build(scene, nullptr, "Surroundings", parts);
}

}  // namespace

const SiteLayoutTables& SiteLayout() {
    return Tables();
}

// Index 0 is at the origin; with a spacing of 30, index 2 is at x = -60.
engine::Vector3 MinePosition(std::size_t index) {
    return {-Tables().mineSpacing * static_cast<float>(index), 0, 0};
}

void BuildSiteWorld(engine::Scene& scene) {
    const SiteLayoutTables& t = Tables();
    const SiteModels models;

    // The slots are gathered before anything is built, because building adds objects to the scene
    // and would change the list being walked. Their order in the scene decides each mine's place
    // and layout.
    std::vector<MineSlot*> slots;
    for (const auto& object : scene.objects())
        if (MineSlot* slot = object->GetComponent<MineSlot>()) slots.push_back(slot);

    for (std::size_t m = 0; m < slots.size(); ++m) {
        MineSlot& slot = *slots[m];
        engine::GameObject& mineObject = slot.gameObject();
        mineObject.transform().SetPosition(MinePosition(m));
        // Layouts repeat when there are more mines than rows: with five rows, the sixth mine uses
        // the first again.
        const MineLayout& layout = t.mines[m % t.mines.size()];
        models.Build(scene, &mineObject, "Ground", SiteModels::GroundParts(layout.ground));

        engine::GameObject& campSpot = scene.CreateGameObject("CampSpot", &mineObject);
        Place(campSpot, layout.camp);
        const SiteModel camp = models.BuildCamp(scene, &campSpot, layout.campVariant);
        // The view sits on the mine's object and controls only the camp, so the ground stays
        // visible before the purchase.
        if (BuyableObject* mine = slot.GetBuyableObject().get())
            AddView(mineObject, *mine, camp, models);

        const auto& pieces = slot.GetEquipments();
        for (std::size_t e = 0; e < pieces.size(); ++e) {
            Equipment* piece = pieces[e].get();
            if (!piece) continue;
            engine::GameObject& object = piece->gameObject();
            // A piece beyond the layout's poses gets the default pose instead of reading past the
            // end.
            Place(object, e < layout.slots.size() ? layout.slots[e] : SlotPose{});
            const SiteModel model = models.BuildEquipment(scene, &object, piece->eqType);
            AddView(object, *piece, model, models);
        }
    }
    BuildSurroundings(scene, models, slots.size());

    engine::GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles(t.sunEuler);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = t.sunColor;
    light.intensity = t.sunIntensity;
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.skyTopColor = t.skyTop;
    // Fog and horizon share one colour, so distant hills fade into the sky without a visible edge.
    look.skyHorizonColor = look.fogColor = t.skyHorizon;
    look.ambientSkyColor = t.ambientSky;
    look.ambientGroundColor = t.ambientGround;
    look.fogStart = t.fogStart;
    look.fogEnd = t.fogEnd;

    engine::GameObject& rig = scene.CreateGameObject(kCameraRigName);
    rig.transform().SetPosition(MinePosition(0));
    engine::GameObject& cameraObject = scene.CreateGameObject(kMainCameraName, &rig);
    const CameraRigLayout& c = t.camera;
    const float pitch = c.pitch * engine::Quaternion::kDegToRad;
    const engine::Vector3 forward{0, -std::sin(pitch), std::cos(pitch)};
    // The camera steps back from its target along its view direction. With a pitch of 30 degrees,
    // a distance of 20 and a target at the origin, forward is (0, -0.5, 0.87) and the camera
    // stands at about (0, 10, -17.3). The same pitch must be used for the rotation below, or the
    // target leaves the middle of the view.
    cameraObject.transform().SetLocalPosition(c.target - forward * c.distance);
    cameraObject.transform().SetLocalEulerAngles({c.pitch, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = c.fieldOfView;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 400;
}

}  // namespace game
