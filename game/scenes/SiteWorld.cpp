/*
 * Gives the economy's objects a place and a look. Mines and machines are moved to their recorded
 * poses, get models, and receive a PurchaseView that ties each model to what is bought.
 * Surroundings, ambience, sun, render settings and the camera rig follow. The rig comes after the
 * mines because its framing measures the machine models where they stand. The handles gathered on
 * the way feed the ambience and the framing, and later let PlaceCameraOverMine move the rig.
 */
#include "game/scenes/SiteWorld.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "game/camera/CameraFraming.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/SiteAmbience.h"
#include "game/world/ModelBounds.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"

namespace game::scenes {

namespace {

// Everything is set in local space, so a pose is relative to the object's parent. Only yaw turns
// the object, and one scale serves all three axes: 1.4 enlarges it evenly.
void Place(engine::GameObject& object, const SlotPose& pose) {
    object.transform().SetLocalPosition(pose.position);
    object.transform().SetLocalEulerAngles({0, pose.yaw, 0});
    object.transform().SetLocalScale({pose.scale, pose.scale, pose.scale});
}

// The component sits on the owner, which need not be the model's direct parent: a camp's view is
// on the mine object while its model hangs under CampSpot.
PurchaseView& AddView(engine::GameObject& owner, BuyableObject& buyable, const SiteModel& model,
                      const SiteModels& models) {
    auto& view = owner.AddComponent<PurchaseView>();
    view.buyable = &buyable;
    view.model = model.root;
    view.body = model.body;
    for (engine::MeshRenderer* r : model.renderers) view.renderers.emplace_back(r);
    view.ghostMaterial = models.Ghost();
    return view;
}

// Grass under everything, the road joining the mines, hills and trees around them.
void BuildSurroundings(engine::Scene& scene, const SiteModels& models, std::size_t mineCount) {
    // Mines extend towards negative x. With five mines, left is -5 spacings, centre -2 and span 5,
    // so the strip covers -4.5 to 0.5 spacings before the extra margin is added.
    const float spacing = SiteLayout().mineSpacing;
    const float left = -spacing * static_cast<float>(mineCount);
    const float centre = (left + spacing) * 0.5f;
    const float span = spacing * static_cast<float>(mineCount);
    // The tops step upwards, grass at -0.05, road at 0.05 and ruts at 0.06, so no two of them
    // share a height and flicker.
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
        // Nine hills leave eight gaps, hence the 8: the last one lands exactly span + 40 from the
        // first. Change it together with the loop's count.
        const float x = spacing - 20 - static_cast<float>(i) * (span + 40) / 8.0f;
        // The remainder runs 0, 2, 4, 1, 3 and repeats, giving heights of 10, 16, 22, 13 and 19.
        const float h = 10 + static_cast<float>((i * 7) % 5) * 3;
        parts.push_back({"Hill",
                         PartShape::Cone,
                         Paint::Hill,
                         {x, h * 0.5f - 1, 70 + (i % 3) * 9.0f},
                         {0, i * 17.0f, 0},
                         {34 + (i % 4) * 6.0f, h, 26}});
    }
    for (int i = 0; i < 40; ++i) {
        // Again one less than the count: 40 trees, 39 gaps.
        const float x = spacing * 0.5f + 8 - static_cast<float>(i) * (span + 16) / 39.0f;
        // Depth varies from 17.5 to 27.1 and size from 0.8 to 1.25. Their cycles of seven and four
        // differ, so the pairing repeats only after 28 trees.
        const float z = 17.5f + static_cast<float>((i * 5) % 7) * 1.6f;
        const float s = 0.8f + static_cast<float>((i * 3) % 4) * 0.15f;
        parts.push_back({"Trunk",
                         PartShape::Cylinder,
                         Paint::Bark,
                         {x, 0.6f * s, z},
                         {},
                         {0.35f * s, 1.2f * s, 0.35f * s}});
        // The cone spans 0.7 s to 3.9 s in height and the trunk ends at 1.2 s, so they overlap and
        // no gap shows at any size.
        parts.push_back({"Tree",
                         PartShape::Cone,
                         Paint::Foliage,
                         {x, 2.3f * s, z},
                         {0, i * 23.0f, 0},
                         {2.0f * s, 3.2f * s, 2.0f * s}});
    }
    models.Build(scene, nullptr, "Surroundings", parts);
}

// Each mine's machines as the camera frames them: where each model stands in its mine, and
// whether it shows.
std::vector<FramedMine> FramedMines(const SiteWorldHandles& site) {
    std::vector<FramedMine> mines;
    for (std::size_t m = 0; m < site.mines.size(); ++m) {
        // Every mine gets an entry, even one with no measurable machine, so indexes here match
        // those of site.mines.
        FramedMine& framed = mines.emplace_back();
        const engine::Vector3 at = MinePosition(m);
        framed.x = at.x;
        for (const SiteModel& model : site.mines[m].equipment) {
            // Subtracting the mine's position makes the bounds relative to the mine, which needs
            // the models to be in place already. A model with empty bounds is left out, so a
            // machine's index here can differ from its index in the equipment.
            const ModelBounds seen = BoundsOf(model);
            if (!seen.Empty())
                framed.machines.push_back({model.root, seen.min - at, seen.max - at});
        }
    }
    return mines;
}

}  // namespace

SiteWorldHandles BuildSiteWorld(engine::Scene& scene, const GameHandles& game) {
    SiteWorldHandles h;
    // Without a built economy the handles stay empty and the camera rig null, which
    // PlaceCameraOverMine tests for.
    if (!game.built()) return h;
    const SiteLayoutTables& t = SiteLayout();
    const SiteModels models;

    for (std::size_t m = 0; m < game.mines.size(); ++m) {
        const MineHandles& mine = game.mines[m];
        // Mines and records are matched by index, as are machines below. Ground, camp and pose are
        // dereferenced without a test, so the records must have passed CheckRecords.
        const MineRecord& record = game.records->mines[m];
        SiteMineHandles& built = h.mines.emplace_back();
        engine::GameObject& mineObject = mine.slot->gameObject();
        built.object = &mineObject;
        mineObject.transform().SetPosition(MinePosition(m));
        models.Build(scene, &mineObject, "Ground", SiteModels::GroundParts(*record.ground));

        engine::GameObject& campSpot = scene.CreateGameObject("CampSpot", &mineObject);
        Place(campSpot, *record.camp);
        built.campSpot = &campSpot;
        built.camp = models.BuildCamp(scene, &campSpot, record.campVariant);
        // The camp has no purchase of its own: its view follows the mine's buyable.
        built.campView = &AddView(mineObject, *mine.mine, built.camp, models);

        for (std::size_t e = 0; e < mine.equipment.size(); ++e) {
            Equipment& piece = *mine.equipment[e];
            engine::GameObject& object = piece.gameObject();
            Place(object, *record.equipment[e].pose);
            // This reference holds only until the next emplace_back, which may move the elements;
            // AddView uses it before then.
            const SiteModel& model =
                built.equipment.emplace_back(models.BuildEquipment(scene, &object, piece.eqType));
            built.views.push_back(&AddView(object, piece, model, models));
        }
    }
    BuildSurroundings(scene, models, game.mines.size());
    // Runs after the loop, since it is handed the filled mine handles.
    AddSiteAmbience(scene, models, h, *game.records);

    engine::GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetEulerAngles(t.sunEuler);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = t.sunColor;
    light.intensity = t.sunIntensity;
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.skyTopColor = t.skyTop;
    // Fog and horizon share one colour, so distant hills fade into the sky without an edge.
    look.skyHorizonColor = look.fogColor = t.skyHorizon;
    look.ambientSkyColor = t.ambientSky;
    look.ambientGroundColor = t.ambientGround;
    look.fogStart = t.fogStart;
    look.fogEnd = t.fogEnd;

    engine::GameObject& rig = scene.CreateGameObject(kCameraRigName);
    rig.transform().SetPosition(MinePosition(0));
    // The camera is a child of the rig, so moving the rig carries the view along and keeps the
    // camera's own offset.
    engine::GameObject& cameraObject = scene.CreateGameObject(kMainCameraName, &rig);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 400;
    const CameraRigLayout& c = t.camera;
    auto& framing = rig.AddComponent<CameraFraming>();
    framing.cam = &camera;
    framing.mines = FramedMines(h);
    framing.margin = c.margin;
    framing.minAreaWidth = c.minAreaWidth;
    framing.minDistance = c.minDistance;
    framing.pitch = c.pitch;
    framing.fieldOfView = c.fieldOfView;
    framing.minHorizontalFieldOfView = c.minHorizontalFieldOfView;
    framing.maxFieldOfView = c.maxFieldOfView;
    framing.freeViewport = c.freeViewport;
    // Fit comes after the camera, the mines and the limits have been assigned.
    framing.Fit();
    h.framing = &framing;
    h.cameraRig = &rig;
    h.camera = &camera;
    return h;
}

}  // namespace game::scenes

namespace game {

// The index counts from 0, so the first mine is 0. An index past the end, or a site without a rig,
// leaves the camera where it is.
void PlaceCameraOverMine(const scenes::SiteWorldHandles& site, std::size_t index) {
    if (!site.cameraRig || index >= site.mines.size()) return;
    site.cameraRig->transform().SetPosition(MinePosition(index));
}

}  // namespace game
