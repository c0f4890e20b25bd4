/*
 * Checks that the camera shows a mine's machines between the counters at the top and the bar at
 * the bottom, on phones, a tablet and desktop windows. The tests drive a PlayableSite by buying,
 * tapping, resizing or moving the rig, play some time so the camera can settle, then project the
 * machines' vertices through the main camera. The helpers share viewport units, where 0 to 1 spans
 * the screen, and read the global Camera::main and Screen, so they measure the site that is
 * currently running. Other tests cover flights to another mine and steady taps while the camera
 * moves.
 */
#include "game/camera/CameraFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/camera/ScrollCamera.h"
#include "game/economy/Equipment.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/SiteRecords.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"
#include "tests/game/scenes/PlayableSite.h"

using engine::BigInteger;
using engine::Vector3;
using Site = testing_support::PlayableSite;

namespace {

// Phones held upright (CSS size at their pixel ratio), a tablet, landscape windows.
struct Shape {
    int width, height;
};
const Shape kShapes[] = {{1170, 2532}, {720, 1280}, {1236, 2745},
                         {768, 1024},  {1280, 720}, {1600, 900}};

std::string Name(Shape s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// The interface covers the top and the bottom 15 % of the screen (the counters, the bar).
constexpr float kBandBottom = 0.15f;
constexpr float kBandTop = 0.85f;

// Where a machine's model shows, in viewport units: the box around every vertex of it.
struct Seen {
    // The limits start inside out, so the first vertex replaces them all whatever its position.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    bool behind = false;
};

Seen SeenOf(const game::PurchaseView& view) {
    const engine::Camera* camera = engine::Camera::main();
    Seen seen;
    for (const auto& renderer : view.renderers)
        for (const engine::MeshVertex& v : renderer->mesh->vertices) {
            // Model space to world space to viewport; z is the depth in front of the camera.
            const Vector3 p =
                camera->WorldToViewportPoint(renderer->transform().TransformPoint(v.position));
            // One vertex at or behind the camera is enough to mark the model, because x and y mean
            // nothing there.
            seen.behind = seen.behind || p.z <= 0;
            seen.left = std::min(seen.left, p.x);
            seen.right = std::max(seen.right, p.x);
            seen.bottom = std::min(seen.bottom, p.y);
            seen.top = std::max(seen.top, p.y);
        }
    return seen;
}

// The index follows the order in which the search returns the slots; the tests use 0 for the first
// mine and 1 for the second. The reference is to the slot's own list, so it must not outlive the
// site.
const std::vector<engine::Ref<game::Equipment>>& MachinesOf(Site& site, std::size_t mine) {
    return site.world->app().FindObjectsOfType<game::MineSlot>()[mine]->GetEquipments();
}

// Every machine of the mine that shows (bought, or offered as a ghost) shows whole between
// the counters and the bar: every vertex of its model, and the centre of its body where a
// finger aims. With none showing yet, all of them.
void ExpectMineInTheFreeBand(Site& site, std::size_t mine, const std::string& when) {
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Whether anything shows must be known before the checks start, since it decides if hidden
    // machines are skipped or measured.
    bool anyShown = false;
    for (const auto& piece : MachinesOf(site, mine))
        anyShown = anyShown || piece->GetComponent<game::PurchaseView>()->model->activeSelf();
    for (const auto& piece : MachinesOf(site, mine)) {
        const auto* view = piece->GetComponent<game::PurchaseView>();
        if (anyShown && !view->model->activeSelf()) continue;
        const std::string what = when + " " + piece->buyableObjectName;
        const Seen seen = SeenOf(*view);
        EXPECT_FALSE(seen.behind) << what;
        EXPECT_GE(seen.left, 0) << what;
        EXPECT_LE(seen.right, 1) << what;
        EXPECT_GE(seen.bottom, kBandBottom) << what;
        EXPECT_LE(seen.top, kBandTop) << what;
        // Screen points are in pixels, unlike the viewport box above, so the band is multiplied by
        // the screen's height here.
        const Vector3 body = camera->WorldToScreenPoint(view->body->transform().position());
        EXPECT_GT(body.z, 0) << what;
        EXPECT_GT(body.x, 0) << what;
        EXPECT_LT(body.x, static_cast<float>(engine::Screen::width())) << what;
        EXPECT_GT(body.y, kBandBottom * static_cast<float>(engine::Screen::height())) << what;
        EXPECT_LT(body.y, kBandTop * static_cast<float>(engine::Screen::height())) << what;
    }
}

// The mine's machines together, as a share of the screen's width and of the free band's
// height: the framing is tight in one of the two, so machines stay as large as they can.
float LargestShare(Site& site, std::size_t mine) {
    // Hidden machines count too, so the share describes the whole mine whatever has been bought.
    Seen all;
    for (const auto& piece : MachinesOf(site, mine)) {
        const Seen seen = SeenOf(*piece->GetComponent<game::PurchaseView>());
        all.left = std::min(all.left, seen.left);
        all.right = std::max(all.right, seen.right);
        all.bottom = std::min(all.bottom, seen.bottom);
        all.top = std::max(all.top, seen.top);
    }
    // The free band is 0.7 of the screen, so machines spanning 0.42 of its height have a share of
    // 0.42 / 0.7 = 0.6. The larger share counts, because the tighter direction limits how close
    // the camera can come.
    return std::max(all.right - all.left, (all.top - all.bottom) / (kBandTop - kBandBottom));
}

void ExpectTheRigsLook(const std::string& what) {
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 forward = camera->transform().rotation() * Vector3{0, 0, 1};
    // A camera looking down has a negative forward.y, hence the minus sign: forward.y = -0.5 gives
    // a pitch of 30 degrees.
    const float pitch = -std::asin(forward.y) * engine::Quaternion::kRadToDeg;
    EXPECT_GE(pitch, 25) << what;
    EXPECT_LE(pitch, 35) << what;
    EXPECT_GE(camera->fieldOfView, 35) << what;
    EXPECT_LE(camera->fieldOfView, 75) << what;
}

// Adds ample money first so that neither purchase fails for lack of it. The camera needs time
// afterwards, so callers play on before measuring.
void BuyTheRestOfTheFirstMine(Site& site) {
    site.money->Add(BigInteger::Pow(10, 9));
    site.Buy("Mine1_Dumper");
    site.Buy("Mine1_Wash");
}

}  // namespace

TEST(CameraFraming, TheFirstMineShowsWholeBetweenTheCountersAndTheBarOnEveryScreen) {
    for (const Shape shape : kShapes) {
        Site site(60, testing_support::EmptyTank(), false, shape.width, shape.height);
        const std::string name = Name(shape);
        ExpectTheRigsLook(name);
        ExpectMineInTheFreeBand(site, 0, name + " at the start");
        // Fitting in the band alone could be met by a camera far away; this lower limit keeps the
        // machines large.
        EXPECT_GT(LargestShare(site, 0), 0.6f) << name;
        site.Buy("Mine1_Quarry");
        site.Buy("Mine1_Excavator");
        // Buying can change which machines show and so what must fit; two seconds let the camera
        // settle before the check.
        site.Play(2);
        ExpectMineInTheFreeBand(site, 0, name + " after the first purchase");
        BuyTheRestOfTheFirstMine(site);
        site.Play(2);
        ExpectMineInTheFreeBand(site, 0, name + " with the whole mine bought");
    }
}

TEST(CameraFraming, ADesktopWindowKeepsTheAuthoredFieldOfView) {
    for (const Shape shape : {Shape{1280, 720}, Shape{1600, 900}}) {
        Site site(60, testing_support::EmptyTank(), true, shape.width, shape.height);
        EXPECT_NEAR(engine::Camera::main()->fieldOfView, game::SiteLayout().camera.fieldOfView,
                    1e-3f)
            << Name(shape);
    }
}

TEST(CameraFraming, TurningThePhoneOrResizingTheWindowFramesTheMineAgain) {
    Site site(60, testing_support::EmptyTank(), true, 1170, 2532);
    BuyTheRestOfTheFirstMine(site);
    site.Play(1);
    const float portraitFov = engine::Camera::main()->fieldOfView;
    for (const Shape shape : {Shape{2532, 1170}, Shape{1280, 720}, Shape{720, 1280},
                              Shape{768, 1024}, Shape{1170, 2532}}) {
        engine::Screen::SetSize(shape.width, shape.height);
        // A single frame: a new screen size must be framed at once, without the gradual glide used
        // between mines.
        site.Play(site.frame);
        ExpectTheRigsLook(Name(shape));
        ExpectMineInTheFreeBand(site, 0, "turned to " + Name(shape));
        EXPECT_GT(LargestShare(site, 0), 0.6f) << Name(shape);
    }
    // Exact equality: the framing depends on the screen's shape, not on the sizes passed through
    // on the way, so no drift may build up.
    EXPECT_EQ(engine::Camera::main()->fieldOfView, portraitFov) << "back as it was";
    // The ground keeps following the finger at the new distance.
    EXPECT_EQ(game::ScrollCamera::Instance()->rayDistance,
              site.world->app().FindObjectOfType<game::CameraFraming>()->Distance());
}

TEST(CameraFraming, BuyingAMachineInAnotherMineFliesTheCameraThere) {
    for (const Shape shape : {Shape{1170, 2532}, Shape{1280, 720}}) {
        Site site(60, testing_support::EmptyTank(), true, shape.width, shape.height);
        BuyTheRestOfTheFirstMine(site);
        site.money->Add(BigInteger::Pow(10, 12));
        site.Buy("Mine2_Riverbank");
        site.Play(1);
        // The rig carries the camera, so its x tells which mine the camera is over.
        engine::Transform& rig = game::MoveCameraAtPoint::Instance()->cameraTransform->transform();
        site.Buy("Mine2_Generator");
        site.Play(4);
        EXPECT_NEAR(rig.position().x, game::MinePosition(1).x, 0.15f) << Name(shape);
        // After the flight the camera is released, so the player can scroll again.
        EXPECT_FALSE(game::MoveCameraAtPoint::Instance()->IsAnchored());
        ExpectMineInTheFreeBand(site, 1, Name(shape) + " after buying its first machine");
        // An upgrade is no purchase: the camera stays where the player scrolled it.
        rig.SetPosition(game::MinePosition(0));
        // The machine is already owned, so this second purchase is an upgrade.
        site.Buy("Mine2_Generator");
        site.Play(1);
        EXPECT_NEAR(rig.position().x, game::MinePosition(0).x, 0.01f) << Name(shape);
    }
}

// A player tapping steadily at a machine (the finger stays where the machine was when the
// first tap landed) is paid for every tap while the camera settles on it.
TEST(CameraFraming, TenSteadyTapsOnAMachineJustBoughtPayTenTimesItsProfit) {
    for (const Shape shape : {Shape{1170, 2532}, Shape{720, 1280}, Shape{1280, 720}}) {
        for (const char* name : {"Mine1_Excavator", "Mine1_Dumper", "Mine1_Wash"}) {
            Site site(60, testing_support::EmptyTank(), true, shape.width, shape.height);
            // The excavator can be tapped from the start; the other two must be bought first.
            if (std::string(name) != "Mine1_Excavator") {
                BuyTheRestOfTheFirstMine(site);
                site.Play(2);
            }
            const BigInteger profit = site.Find<game::Equipment>(name)->GetProfit();
            const BigInteger before = site.Money();
            // Read once, before the taps: the finger does not follow the machine while the camera
            // moves, so the later taps must still hit it from the old point.
            const engine::Vector2 at = site.ScreenPointOf(name);
            // Ten rounds of 0.05 s pressed and 0.1 s waiting take 1.5 s, so the two seconds played
            // below cover the whole script.
            for (int tap = 0; tap < 10; ++tap) site.script->Tap(at, 0.05).Wait(0.1);
            site.Play(2);
            // An exact match: a missed tap or income from elsewhere would both fail it.
            EXPECT_EQ(site.Money(), before + profit * BigInteger(10)) << Name(shape) << " " << name;
            EXPECT_TRUE(game::MoveCameraAtPoint::Instance()->IsAnchored());
        }
    }
}

TEST(CameraFraming, ATapAfterScrollingAwayBringsTheWholeMineBack) {
    Site site(60, testing_support::EmptyTank(), true, 1170, 2532);
    BuyTheRestOfTheFirstMine(site);
    site.Play(1);
    engine::Transform& rig = game::MoveCameraAtPoint::Instance()->cameraTransform->transform();
    // Two units to the side stands in for a scroll by the player.
    rig.SetPosition(game::MinePosition(0) + Vector3{2, 0, 0});
    // The point is computed after the move, so the tap lands where the machine shows now.
    site.script->Tap(site.ScreenPointOf("Mine1_Excavator"), 0.05);
    site.Play(4);
    EXPECT_NEAR(rig.position().x, game::MinePosition(0).x, 0.05f);
    ExpectMineInTheFreeBand(site, 0, "after the tap");
}

TEST(CameraFraming, OverAnotherMineTheCameraGlidesToThatMinesFraming) {
    Site site(60, testing_support::EmptyTank(), true, 1170, 2532);
    engine::Transform& cameraAt = engine::Camera::main()->transform();
    // The local position is relative to the rig, so moving the rig leaves it unchanged and a
    // difference comes from the framing itself.
    const Vector3 overFirst = cameraAt.localPosition();
    game::MoveCameraAtPoint::Instance()->cameraTransform->transform().SetPosition(
        game::MinePosition(1));
    site.Play(site.frame);
    const Vector3 early = cameraAt.localPosition();
    EXPECT_NE(early, overFirst) << "it moves";
    site.Play(3);
    // More than half a unit is still to go after the first frame, which rules out a jump straight
    // to the new framing.
    EXPECT_GT((cameraAt.localPosition() - early).Magnitude(), 0.5f) << "gradually";
    ExpectMineInTheFreeBand(site, 1, "over the second mine");
}
