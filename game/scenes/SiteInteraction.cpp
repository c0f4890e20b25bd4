#include "game/scenes/SiteInteraction.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SequenceAsset.h"
#include "engine/anim/SequencePlayer.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/BeltTextureScroll.h"
#include "game/animation/SequencePlayer_Extentions.h"
#include "game/animation/SetTimeLine.h"
#include "game/animation/SimpleRotate.h"
#include "game/animation/TrackMovementAnimateTexture.h"
#include "game/camera/CameraFraming.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/economy/Currency.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/ui/kit/UiKit.h"
#include "game/world/CampInWorld.h"
#include "game/world/EquipmentEventTriger.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/EuipmentsMineSlot.h"
#include "game/world/HoldTapUI.h"
#include "game/world/MoneyCounter.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/SiteLayout.h"
#include "game/world/TapProfitMessage.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// A child that holds the collider: active only while the thing it stands for is bought, so
// a hidden machine or a ghost takes no tap.
GameObject& AddTapZone(engine::Scene& scene, GameObject& owner, Vector3 center, Vector3 size) {
    // The zone is a child of its own so that switching it off leaves the owner, with its scripts
    // and listeners, active. It starts inactive and waits for the purchase listener added by the
    // caller.
    GameObject& zone = scene.CreateGameObject(kTapZoneName, &owner);
    auto& collider = zone.AddComponent<engine::BoxCollider>();
    collider.center = center;
    collider.size = size;
    zone.SetActive(false);
    return zone;
}

// How big the thing a finger aims at is: machines are 3 to 6 units long and about 3 high.
Vector3 TapSize(EquipmentType type) {
    // Types without a case of their own get the default box, so a new machine type is tappable at
    // once but may need its own size here.
    switch (type) {
        case EquipmentType::Conveyor:
            return {8.5f, 3.0f, 2.5f};
        case EquipmentType::Dredge_Excavator:
        case EquipmentType::Dredge_Drill:
        case EquipmentType::Dredge_Bucket:
            return {6.5f, 3.5f, 4.0f};
        default:
            return {5.5f, 3.5f, 3.5f};
    }
}

// What a bought machine does while the tank has fuel, as one looping sequence: dumpers drive
// out and back and tip their bed, tracked machines creep to and fro (their tracks run with
// the movement). Null for a machine that stays where it is.
std::shared_ptr<const engine::SequenceAsset> WorkSequence(EquipmentType type,
                                                          engine::SequencePlayer& player,
                                                          const SiteModel& model) {
    auto asset = std::make_shared<engine::SequenceAsset>();
    asset->name = std::string("Work_") + ToString(type);
    GameObject& root = *model.root;
    const Vector3 rest = root.transform().localPosition();
    const auto bind = [&](engine::SequenceTrack track, GameObject& object) {
        player.SetBinding(track.name, object);
        asset->tracks.push_back(std::move(track));
    };
    switch (type) {
        case EquipmentType::Dumper: {
            engine::SequenceTrack drive;
            drive.name = "Drive";
            drive.localPosition.Add(0, rest + Vector3{-1.5f, 0, 0});
            drive.localPosition.Add(3, rest + Vector3{1.5f, 0, 0}, engine::Ease::InOut);
            drive.localPosition.Add(4.5, rest + Vector3{1.5f, 0, 0});
            drive.localPosition.Add(7.5, rest + Vector3{-1.5f, 0, 0}, engine::Ease::InOut);
            drive.localPosition.Add(8, rest + Vector3{-1.5f, 0, 0});
            bind(std::move(drive), root);
            for (const MovingPart& part : model.movingParts) {
                if (!part.tips) continue;
                engine::SequenceTrack tip;
                tip.name = "Tip";
                const Vector3 angles = part.object->transform().localEulerAngles();
                tip.localEulerAngles.Add(3, angles);
                tip.localEulerAngles.Add(3.7, angles + Vector3{0, 0, 40}, engine::Ease::Out);
                tip.localEulerAngles.Add(4.4, angles, engine::Ease::InOut);
                bind(std::move(tip), *part.object);
            }
            break;
        }
        case EquipmentType::Excavator:
        case EquipmentType::Dozer:
        case EquipmentType::Loader: {
            engine::SequenceTrack creep;
            creep.name = "Creep";
            creep.localPosition.Add(0, rest);
            creep.localPosition.Add(2.5, rest + Vector3{1.2f, 0, 0}, engine::Ease::InOut);
            creep.localPosition.Add(5, rest, engine::Ease::InOut);
            bind(std::move(creep), root);
            break;
        }
        default:
            break;
    }
    if (asset->tracks.empty()) return nullptr;
    return asset;
}

// The tank's events tell `run` whether the machine may work: false when it runs dry, true
// when it is filled.
void RunWithFuel(EquipmentInWorld& world, std::function<void(bool)> run) {
    world.onFuelTankEmpty.AddListener([run] { run(false); });
    world.onFuelTankFilled.AddListener([run] { run(true); });
}

// The machine's moving parts run while the tank has fuel and stand still when it is empty;
// all of them stand still until the tank tells a bought machine it has fuel.
void AddWork(engine::Scene& scene, GameObject& object, EquipmentInWorld& world,
             const SiteModel& model, EquipmentType type) {
    if (!model.root) return;
    GameObject& workObject = scene.CreateGameObject("Work", &object);
    std::shared_ptr<engine::Material> tread;
    for (const RunningMaterial& running : model.runningMaterials) {
        if (!running.belt) {
            tread = running.material;
            continue;
        }
        // Belts and bucket chains run by their texture alone.
        auto& scroll = workObject.AddComponent<BeltTextureScroll>();
        scroll.beltMaterial = running.material;
        scroll.speedFactor = 0;
        RunWithFuel(world, [belt = engine::Ref<BeltTextureScroll>(&scroll)](bool run) {
            if (BeltTextureScroll* b = belt.get()) b->SetSpeed(run ? 1.0f : 0.0f);
        });
    }
    for (const MovingPart& part : model.movingParts) {
        if (part.spin == Vector3{}) continue;
        auto& spin = workObject.AddComponent<SimpleRotate>();
        spin.thisTransform = part.object;
        spin.rotateVector = part.spin;
        spin.restWhileUnseen = true;
        spin.SetEnabled(false);
        RunWithFuel(world, [rotate = engine::Ref<SimpleRotate>(&spin)](bool run) {
            if (SimpleRotate* r = rotate.get()) r->SetEnabled(run);
        });
    }
    if (tread) {
        // Both tracks share one material, so they run together; a turn moves none.
        auto& tracks = model.root->AddComponent<TrackMovementAnimateTexture>();
        tracks.machineTransform = model.root;
        tracks.speedFactor = 0.35f;
        tracks.rotationDirection = {0, 1, 0};
        tracks.rotationFactor = 0.01f;
        tracks.trackMaterial_R = tread;
        tracks.trackTextureForward = {1, 0};
    }

    auto& player = workObject.AddComponent<engine::SequencePlayer>();
    player.extrapolationMode = engine::SequenceWrapMode::Loop;
    // A machine at another mine works on unseen; its pose catches up when the camera comes.
    player.restWhileUnseen = model.root;
    auto asset = WorkSequence(type, player, model);
    if (!asset) return;
    auto& timeline = workObject.AddComponent<SetTimeLine>();
    timeline.director = &player;
    timeline.asset = asset;
    auto& speed = workObject.AddComponent<SequencePlayer_Extentions>();
    speed.sequencePlayer = &player;
    RunWithFuel(world, [extension = engine::Ref<SequencePlayer_Extentions>(&speed)](bool run) {
        if (SequencePlayer_Extentions* e = extension.get()) e->SetSpeed(run ? 1.0f : 0.0f);
    });
}

// The camera goes to a machine's mine, not to the machine: over its mine the rig frames all
// of the mine's machines (CameraFraming), so a machine shown or tapped stays where the
// finger is instead of sliding to the middle under it, and the rest of the mine stays in
// the picture.
EquipmentInWorld& WireEquipment(engine::Scene& scene, Equipment& piece, const SiteModel& model,
                                EuipmentsMineSlot& slot, GameObject& mineObject) {
    GameObject& object = piece.gameObject();
    GameObject& zone = AddTapZone(scene, object, {0, 1.6f, 0}, TapSize(piece.eqType));
    object.AddComponent<engine::EventTrigger>();
    auto& world = object.AddComponent<EquipmentInWorld>();
    world.equipmentType = piece.eqType;
    world.markerObject = &mineObject;
    // A machine just bought is shown: the camera flies to it (an upgrade or a load does not).
    const engine::Ref<EquipmentInWorld> shown(&world);
    piece.onPurchasedFirstTime.AddListener([shown] {
        if (EquipmentInWorld* w = shown.get()) w->ShowInWorld();
    });
    const engine::Ref<GameObject> tapZone(&zone);
    world.onPurchased.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(true);
    });
    world.onNotPurchased.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(false);
    });
    auto& triger = object.AddComponent<EquipmentEventTriger>();
    triger.equipmentInWorld = &world;
    slot.equipmentsInWorld.emplace_back(&world);
    AddWork(scene, object, world, model, piece.eqType);
    return world;
}

CampInWorld& WireCamp(engine::Scene& scene, GameObject& campSpot, GameObject& mineObject,
                      BuyableObject& mine, Currency& money, int profit) {
    GameObject& zone = AddTapZone(scene, campSpot, {0, 1.3f, 0}, {6, 2.8f, 5});
    campSpot.AddComponent<engine::EventTrigger>();
    auto& camp = campSpot.AddComponent<CampInWorld>();
    camp.profit = profit;
    camp.moneyCurrency = &money;
    camp.pointTransform = &mineObject;  // as for the machines: the camera frames the mine
    campSpot.AddComponent<EquipmentEventTriger>().campInWorld = &camp;
    const engine::Ref<GameObject> tapZone(&zone);
    mine.purchasedEditorEvent.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(true);
    });
    return camp;
}

void BuildCameraRig(InteractionHandles& h, const SiteWorldHandles& site) {
    GameObject* rig = site.cameraRig;
    if (!rig) return;
    const ScrollTables& t = GameScrollTables();
    engine::Camera* camera = site.camera;
    auto& scroll = rig->AddComponent<ScrollCamera>();
    scroll.cameraTransform = rig;
    scroll.cam = camera;
    scroll.rayDistance = t.rayDistance;
    scroll.inelasticity = t.inelasticity;
    scroll.force = t.force;
    // The first mine lies on the right: the range starts there and opens to the left.
    scroll.rightBarrier = MinePosition(0).x + t.peek;
    scroll.leftBarrier = MinePosition(0).x - t.peek;
    auto& flights = rig->AddComponent<MoveCameraAtPoint>();
    flights.cameraTransform = rig;
    flights.speed = t.flightSpeed;
    // A drag takes the camera back from a machine it follows.
    const engine::Ref<MoveCameraAtPoint> mover(&flights);
    scroll.onStartScroll.AddListener([mover] {
        if (auto* m = mover.get()) m->Stop();
    });
    h.scroll = &scroll;
    h.flights = &flights;
    if (CameraFraming* framing = site.framing) {
        framing->scroll = &scroll;
        framing->Fit();
    }
}

OverlayHandles BuildOverlay(engine::Scene& scene, Currency& money) {
    OverlayHandles h;
    GameObject& overlay = scene.CreateGameObject(kOverlayName);
    h.overlay = &overlay;
    overlay.AddComponent<engine::Canvas>();

    // The money, large at the top centre; the HUD moves it into its top bar.
    h.moneyCounter = &AddMoneyCounter(scene, overlay, money, kMoneyCounterName);

    // Floating "$ " texts: a template copied into a ring.
    TapProfitMessage& messages = AddProfitMessages(scene, overlay, kProfitMessagesName).pool;
    messages.profitTextPoolSize = 16;
    messages.speed = 1.2f;
    messages.finalPositionOffset = {-0.06f, 0.12f};
    messages.finalPositionOffsetTwo = {0.06f, 0.18f};
    h.profitMessages = &messages;

    // The hold indicator: a dark disc and a green one that grows as the hold fills.
    GameObject& indicator = scene.CreateGameObject(kHoldIndicatorName, &overlay);
    auto& indicatorRect = game::ui::Kit::Pin(indicator, {0, 0}, {0.5f, 0.5f}, {220, 220});
    auto& back = indicator.AddComponent<engine::Image>();
    back.color = {0.16f, 0.19f, 0.24f, 0.55f};
    back.cornerRadius = 110;
    back.raycastTarget = false;
    GameObject& fill = scene.CreateGameObject("Fill", &indicator);
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.sizeDelta = {-30, -30};
    auto& front = fill.AddComponent<engine::Image>();
    front.color = {0.30f, 0.80f, 0.40f, 0.9f};
    front.cornerRadius = 95;
    front.raycastTarget = false;
    auto& hold = indicator.AddComponent<HoldTapUI>();
    hold.indicatorRect = &indicatorRect;
    hold.scaleProgressTransform = &fill;
    hold.backGraphic = &back;
    hold.frontGraphic = &front;
    hold.recolorSpeed = 12;
    h.hold = &hold;
    return h;
}

}  // namespace

// The tables are created on the first call and live until the program ends, so callers may keep
// the reference.
const ScrollTables& GameScrollTables() {
    static const ScrollTables tables;
    return tables;
}

InteractionHandles BuildSiteInteraction(engine::Scene& scene, const GameHandles& game,
                                        const SiteWorldHandles& site) {
    InteractionHandles h;
    if (!game.built() || site.mines.size() != game.mines.size()) return h;
    const ScrollTables& t = GameScrollTables();
    BuildCameraRig(h, site);
    for (std::size_t m = 0; m < game.mines.size(); ++m) {
        const MineHandles& mine = game.mines[m];
        const SiteMineHandles& built = site.mines[m];
        MineInteractionHandles& wired = h.mines.emplace_back();
        auto& world = mine.slot->gameObject().AddComponent<EuipmentsMineSlot>();
        world.mineSlot = mine.slot;
        world.cameraBarrier = MinePosition(m).x - t.peek;
        wired.slot = &world;
        for (std::size_t e = 0; e < mine.equipment.size(); ++e)
            wired.equipment.push_back(&WireEquipment(scene, *mine.equipment[e], built.equipment[e],
                                                     world, *built.object));
        wired.camp = &WireCamp(scene, *built.campSpot, *built.object, *mine.mine, *game.money,
                               game.records->mines[m].campProfit);
    }
    h.overlay = BuildOverlay(scene, *game.money);
    h.hud = BuildHud(scene, *h.overlay.overlay, game, site, h.overlay.moneyCounter->gameObject());
    return h;
}

PlayableHandles BuildPlayableGameScene(engine::Scene& scene) {
    return BuildPlayableGameSceneFrom(scene, GameSiteRecords());
}

PlayableHandles BuildPlayableGameSceneFrom(engine::Scene& scene, const SiteRecords& records) {
    PlayableHandles h;
    h.game = BuildGameSceneFrom(scene, records);
    h.site = BuildSiteWorld(scene, h.game);
    h.interaction = BuildSiteInteraction(scene, h.game, h.site);
    return h;
}

}  // namespace game::scenes
