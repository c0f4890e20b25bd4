/*
 * Lays touch and motion over a scene that already holds the mines, machines and camera rig.
 * BuildSiteInteraction gathers the money currency and the mine slots, then sets up the camera,
 * each mine's machines and camp, and finally the overlay. Purchase events switch the tap zones,
 * while fuel events set the speed of belts and looping sequences. The parts find each other by
 * object name and by the slots' order, so the scene must be built first. Listeners hold Ref
 * handles and test them before use, because an event may outlive the object it steers.
 */
#include "game/scenes/SiteInteraction.h"

#include <algorithm>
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
#include "game/camera/BeltTextureScroll.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/camera/SequencePlayer_Extentions.h"
#include "game/camera/SetTimeLine.h"
#include "game/camera/TrackMovementAnimateTexture.h"
#include "game/economy/Currency.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteScene.h"
#include "game/ui/InterfaceLook.h"
#include "game/world/CampInWorld.h"
#include "game/world/EquipmentEventTriger.h"
#include "game/world/EquipmentInWorld.h"
#include "game/world/EuipmentsMineSlot.h"
#include "game/world/HoldTapUI.h"
#include "game/world/MoneyCounter.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"
#include "game/world/TapProfitMessage.h"

namespace game::scenes {

namespace {

using engine::GameObject;
using engine::Vector3;

// Looks at root objects only and returns the first with that exact name, or null; a nested object
// of the same name is not found.
GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->name() == name) return root;
    return nullptr;
}

// Searches depth first and returns the first match or null, without testing `parent` itself. A
// match deep under an early child wins over a direct child that comes later, so names should be
// unique within the searched tree.
GameObject* FindChild(GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children()) {
        GameObject& object = child->gameObject();
        if (object.name() == name) return &object;
        if (GameObject* deeper = FindChild(object, name)) return deeper;
    }
    return nullptr;
}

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

// One full turn about `axis` in `seconds`, keyed from 0 to 360 degrees. Both ends show the same
// pose, so repeating the track gives a steady turn: the fan at 0.8 seconds makes 1.25 turns a
// second.
engine::SequenceTrack Spin(const std::string& name, Vector3 axis, double seconds) {
    engine::SequenceTrack track;
    track.name = name;
    track.localEulerAngles.Add(0, {0, 0, 0});
    track.localEulerAngles.Add(seconds, axis * 360.0f);
    return track;
}

// What a bought machine does while the tank has fuel, as one looping sequence: dumpers drive
// out and back and tip their bed, tracked machines creep to and fro (their tracks run with
// the movement), drums, fans and drills turn.
std::shared_ptr<const engine::SequenceAsset> WorkSequence(EquipmentType type,
                                                          engine::SequencePlayer& player,
                                                          GameObject& model) {
    auto asset = std::make_shared<engine::SequenceAsset>();
    asset->name = std::string("Work_") + ToString(type);
    // The position keys are offsets from where the model stands now, so it must already be in its
    // final place when this runs.
    const Vector3 rest = model.transform().localPosition();
    const auto bind = [&](engine::SequenceTrack track, GameObject& object) {
        // The binding is made under the track's name before the track is moved away, since the
        // name is gone from the source afterwards. Track names must differ within one machine, or
        // two parts would share a binding.
        player.SetBinding(track.name, object);
        asset->tracks.push_back(std::move(track));
    };
    switch (type) {
        case EquipmentType::Dumper: {
            engine::SequenceTrack drive;
            drive.name = "Drive";
            // The drive runs from -1.5 to 1.5 in the first 3 seconds, stands until 4.5, is back at
            // 7.5 and rests until 8. The last key equals the first, so the loop restarts without a
            // jump.
            drive.localPosition.Add(0, rest + Vector3{-1.5f, 0, 0});
            drive.localPosition.Add(3, rest + Vector3{1.5f, 0, 0}, engine::Ease::InOut);
            drive.localPosition.Add(4.5, rest + Vector3{1.5f, 0, 0});
            drive.localPosition.Add(7.5, rest + Vector3{-1.5f, 0, 0}, engine::Ease::InOut);
            drive.localPosition.Add(8, rest + Vector3{-1.5f, 0, 0});
            bind(std::move(drive), model);
            if (GameObject* bed = FindChild(model, "Bed")) {
                engine::SequenceTrack tip;
                tip.name = "Tip";
                const Vector3 angles = bed->transform().localEulerAngles();
                // The bed tips only during the stop between 3 and 4.5 seconds: up 40 degrees by
                // 3.7 and down again by 4.4. Change these times together with the drive's keys, or
                // the bed tips while driving. A model without a "Bed" still drives.
                tip.localEulerAngles.Add(3, angles);
                tip.localEulerAngles.Add(3.7, angles + Vector3{0, 0, 40}, engine::Ease::Out);
                tip.localEulerAngles.Add(4.4, angles, engine::Ease::InOut);
                bind(std::move(tip), *bed);
            }
            break;
        }
        case EquipmentType::Excavator:
        case EquipmentType::Dozer:
        case EquipmentType::Loader: {
            engine::SequenceTrack creep;
            creep.name = "Creep";
            // Out 1.2 units by 2.5 seconds and home again at 5; ending on the starting position
            // keeps the loop seamless.
            creep.localPosition.Add(0, rest);
            creep.localPosition.Add(2.5, rest + Vector3{1.2f, 0, 0}, engine::Ease::InOut);
            creep.localPosition.Add(5, rest, engine::Ease::InOut);
            bind(std::move(creep), model);
            break;
        }
        default:
            break;
    }
    // These parts are looked up for every type, so a model gains a turning part just by having a
    // child with one of these names, in addition to the tracks chosen above.
    if (GameObject* drum = FindChild(model, "Drum")) bind(Spin("Drum", {1, 0, 0}, 3), *drum);
    if (GameObject* fan = FindChild(model, "Fan")) bind(Spin("Fan", {0, 0, 1}, 0.8), *fan);
    if (GameObject* drill = FindChild(model, "Drill")) bind(Spin("Drill", {1, 0, 0}, 1.2), *drill);
    // Null tells AddWork that nothing moves, and it then adds no timeline and no fuel listeners
    // for a sequence.
    if (asset->tracks.empty()) return nullptr;
    return asset;
}

// The renderers' materials whose names begin with `prefix`, each once.
std::vector<std::shared_ptr<engine::Material>> MaterialsNamed(const PurchaseView& view,
                                                              const std::string& prefix) {
    std::vector<std::shared_ptr<engine::Material>> found;
    for (const auto& r : view.renderers)
        if (const engine::MeshRenderer* renderer = r.get())
            if (renderer->material && renderer->material->name.rfind(prefix, 0) == 0 &&
                std::find(found.begin(), found.end(), renderer->material) == found.end())
                found.push_back(renderer->material);
    return found;
}

// The tank's events give `runner` speed 0 when it runs dry and 1 when it is filled.
template <class Runner>
void RunWithFuel(EquipmentInWorld& world, engine::Ref<Runner> runner) {
    // The Ref is captured by value, so each listener has its own handle and does nothing once the
    // runner is gone.
    world.onFuelTankEmpty.AddListener([runner] {
        if (auto* r = runner.get()) r->SetSpeed(0);
    });
    world.onFuelTankFilled.AddListener([runner] {
        if (auto* r = runner.get()) r->SetSpeed(1);
    });
}

// The machine's moving parts run while the tank has fuel and stand still when it is empty.
void AddWork(engine::Scene& scene, GameObject& object, EquipmentInWorld& world,
             const PurchaseView& view, EquipmentType type) {
    // A view without a model has nothing to animate, so no "Work" object is made for it.
    GameObject* model = view.model.get();
    if (!model) return;
    GameObject& workObject = scene.CreateGameObject("Work", &object);
    // Belts and bucket chains run by their texture alone, so a conveyor has no sequence.
    for (const std::shared_ptr<engine::Material>& belt : MaterialsNamed(view, "Site_BeltTread")) {
        auto& scroll = workObject.AddComponent<BeltTextureScroll>();
        scroll.beltMaterial = belt;
        // Still until the tank tells a bought machine it has fuel.
        scroll.speedFactor = 0;
        RunWithFuel(world, engine::Ref<BeltTextureScroll>(&scroll));
    }
    // The player has to exist before WorkSequence runs, which writes the bindings of its tracks
    // into it.
    auto& player = workObject.AddComponent<engine::SequencePlayer>();
    player.extrapolationMode = engine::SequenceWrapMode::Loop;
    auto asset = WorkSequence(type, player, *model);
    if (!asset) return;
    auto& timeline = workObject.AddComponent<SetTimeLine>();
    timeline.director = &player;
    timeline.asset = asset;
    auto& speed = workObject.AddComponent<SequencePlayer_Extentions>();
    speed.sequencePlayer = &player;
    RunWithFuel(world, engine::Ref<SequencePlayer_Extentions>(&speed));

    const auto treads = MaterialsNamed(view, "Site_Tread");
    // Null when the model has no tread material, and then no track component is added.
    // "Site_BeltTread" does not begin with "Site_Tread", so belts are not picked up here.
    const std::shared_ptr<engine::Material> tread = treads.empty() ? nullptr : treads.back();
    if (tread) {
        auto& tracks = model->AddComponent<TrackMovementAnimateTexture>();
        tracks.machineTransform = model;
        tracks.speedFactor = 0.35f;
        tracks.rotationDirection = {0, 1, 0};
        tracks.rotationFactor = 0.01f;
        tracks.trackMaterial_R = tread;
        tracks.trackTextureForward = {1, 0};
    }
}

// Makes one machine tappable and adds it to its mine's world slot. EquipmentInWorld sits in the
// middle: the purchase listeners, the pointer trigger and the fuel listeners from AddWork all hang
// on it, so it is added before them.
void WireEquipment(engine::Scene& scene, Equipment& piece, EuipmentsMineSlot& slot) {
    GameObject& object = piece.gameObject();
    GameObject& zone = AddTapZone(scene, object, {0, 1.6f, 0}, TapSize(piece.eqType));
    object.AddComponent<engine::EventTrigger>();
    auto& world = object.AddComponent<EquipmentInWorld>();
    world.equipmentType = piece.eqType;
    world.markerObject = &object;
    const engine::Ref<GameObject> tapZone(&zone);
    // The zone follows both events, so a machine that goes back to not purchased stops taking
    // taps.
    world.onPurchased.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(true);
    });
    world.onNotPurchased.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(false);
    });
    auto& triger = object.AddComponent<EquipmentEventTriger>();
    triger.equipmentInWorld = &world;
    slot.equipmentsInWorld.emplace_back(&world);
    // A machine without a PurchaseView is still tappable but gets no moving parts.
    if (const PurchaseView* view = object.GetComponent<PurchaseView>())
        AddWork(scene, object, world, *view, piece.eqType);
}

// Gives one mine's camp its tap zone, profit and money target. `index` picks the profit and must
// be the mine's own number. The zone opens on the mine's purchase, and nothing here closes it
// again.
void WireCamp(engine::Scene& scene, GameObject& campSpot, BuyableObject& mine, Currency& money,
              std::size_t index) {
    GameObject& zone = AddTapZone(scene, campSpot, {0, 1.3f, 0}, {6, 2.8f, 5});
    campSpot.AddComponent<engine::EventTrigger>();
    auto& camp = campSpot.AddComponent<CampInWorld>();
    camp.profit = CampProfit(index);
    camp.moneyCurrency = &money;
    camp.pointTransform = &campSpot;
    campSpot.AddComponent<EquipmentEventTriger>().campInWorld = &camp;
    const engine::Ref<GameObject> tapZone(&zone);
    mine.purchasedEditorEvent.AddListener([tapZone] {
        if (GameObject* z = tapZone.get()) z->SetActive(true);
    });
}

// Adds scrolling and flights to the authored rig. Without a root object of the expected name it
// returns and the camera stays fixed, while the rest of the site is still wired.
void BuildCameraRig(engine::Scene& scene) {
    GameObject* rig = FindRoot(scene, kCameraRigName);
    if (!rig) return;
    const ScrollTables& t = GameScrollTables();
    auto* camera = rig->GetComponentInChildren<engine::Camera>();
    auto& scroll = rig->AddComponent<ScrollCamera>();
    scroll.cameraTransform = rig;
    scroll.cam = camera;
    scroll.rayDistance = t.rayDistance;
    scroll.inelasticity = t.inelasticity;
    scroll.force = t.force;
    // The first mine lies on the right: the range starts there and opens to the left.
    scroll.rightBarrier = MinePosition(0).x + t.peek;
    // This equals the cameraBarrier given to the first mine's world slot. Both use `peek`, so with
    // a mine at x = 0 the range would run from -8.5 to 8.5.
    scroll.leftBarrier = MinePosition(0).x - t.peek;
    auto& flights = rig->AddComponent<MoveCameraAtPoint>();
    flights.cameraTransform = rig;
    flights.speed = t.flightSpeed;
    // A drag takes the camera back from a machine it follows.
    const engine::Ref<MoveCameraAtPoint> mover(&flights);
    scroll.onStartScroll.AddListener([mover] {
        if (auto* m = mover.get()) m->Stop();
    });
}

void BuildOverlay(engine::Scene& scene, Currency& money) {
    GameObject& overlay = scene.CreateGameObject(kOverlayName);
    overlay.AddComponent<engine::Canvas>();

    // The money, large at the top centre, on a dark panel that takes the pointer.
    GameObject& counter = scene.CreateGameObject(kMoneyCounterName, &overlay);
    ui_look::Anchored(counter, {0.5f, 1}, {760, 150}, {0, -110});
    auto& panel = counter.AddComponent<engine::Image>();
    panel.color = {0.16f, 0.19f, 0.24f, 0.88f};
    panel.cornerRadius = 28;
    GameObject& figure = scene.CreateGameObject("Amount", &counter);
    auto& figureRect = figure.AddComponent<engine::RectTransform>();
    figureRect.SetAnchors({0, 0}, {1, 1});
    // The anchors stretch the figure over the panel, and the negative delta shrinks it: 760 - 48
    // leaves 712 units of width for the text.
    figureRect.sizeDelta = {-48, 0};
    auto& label = figure.AddComponent<engine::Text>();
    label.bold = true;
    label.fontSize = 76;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = {1, 0.86f, 0.3f, 1};
    label.raycastTarget = false;
    auto& moneyCounter = counter.AddComponent<MoneyCounter>();
    moneyCounter.currency = &money;
    moneyCounter.label = &label;

    // Floating "$ " texts: a template copied into a ring.
    TapProfitMessage& messages = AddProfitMessages(scene, overlay, kProfitMessagesName).pool;
    messages.profitTextPoolSize = 16;
    messages.speed = 1.2f;
    messages.finalPositionOffset = {-0.06f, 0.12f};
    messages.finalPositionOffsetTwo = {0.06f, 0.18f};

    // The hold indicator: a dark disc and a green one that grows as the hold fills.
    GameObject& indicator = scene.CreateGameObject(kHoldIndicatorName, &overlay);
    auto& indicatorRect = ui_look::Anchored(indicator, {0, 0}, {220, 220});
    auto& back = indicator.AddComponent<engine::Image>();
    back.color = {0.16f, 0.19f, 0.24f, 0.55f};
    // Half of the 220 side, which rounds the square into a full circle. The fill is 220 - 30 = 190
    // wide, hence its radius of 95; change size and radius together.
    back.cornerRadius = 110;
    // Neither disc takes the pointer, so the indicator cannot catch the very press it is showing.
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

    BuildHud(scene, overlay);
}

}  // namespace

// The tables are created on the first call and live until the program ends, so callers may keep
// the reference.
const ScrollTables& GameScrollTables() {
    static const ScrollTables tables;
    return tables;
}

int CampProfit(std::size_t mine) {
    static const int profits[] = {1, 50, 3000, 200000, 20000000};
    constexpr std::size_t count = sizeof(profits) / sizeof(profits[0]);
    // Mines past the end of the table earn the last profit: index 7 is clamped to 4 and gives
    // 20000000.
    return profits[mine < count ? mine : count - 1];
}

void BuildSiteInteraction(engine::Scene& scene) {
    Currency* money = nullptr;
    std::vector<MineSlot*> slots;
    // Everything is gathered before any wiring, because the wiring creates objects in the same
    // scene this loop walks through. The first Currency found counts as the money, so it must come
    // before any other currency in the scene.
    for (const auto& object : scene.objects()) {
        if (auto* c = object->GetComponent<Currency>(); c && !money) money = c;
        if (auto* slot = object->GetComponent<MineSlot>()) slots.push_back(slot);
    }
    // Without a money currency nothing is wired at all, not even the camera.
    if (!money) return;
    const ScrollTables& t = GameScrollTables();
    BuildCameraRig(scene);
    // The position in `slots` serves as the mine's number for MinePosition and CampProfit, so
    // slots must appear in the scene in mine order.
    for (std::size_t m = 0; m < slots.size(); ++m) {
        MineSlot& mine = *slots[m];
        GameObject& mineObject = mine.gameObject();
        auto& world = mineObject.AddComponent<EuipmentsMineSlot>();
        world.mineSlot = &mine;
        world.cameraBarrier = MinePosition(m).x - t.peek;
        for (const auto& piece : mine.GetEquipments())
            if (Equipment* p = piece.get()) WireEquipment(scene, *p, world);
        // A camp needs both the mine's buyable and a "CampSpot" object below the mine; if either
        // is absent, the mine simply has no tappable camp.
        if (BuyableObject* buyable = mine.GetBuyableObject().get())
            if (GameObject* camp = FindChild(mineObject, "CampSpot"))
                WireCamp(scene, *camp, *buyable, *money, m);
    }
    BuildOverlay(scene, *money);
}

void BuildPlayableGameScene(engine::Scene& scene) {
    // Must come first: the wiring searches the scene for what this builds and skips what it does
    // not find.
    BuildGameSceneWithSite(scene);
    BuildSiteInteraction(scene);
}

}  // namespace game::scenes
