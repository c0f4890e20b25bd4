/*
 * Checks the built site scene headless: which models are shown, ghosted or hidden as things are
 * bought, where mines and machines stand, what the camera sees and how cheaply it draws. Each test
 * builds its own world with StartSite and looks views up by the name of their buyable. Tests that
 * buy call Fund first, then Upgrade, and read the result with no frame in between, so views have
 * to follow a purchase at once. References taken from the world hold only while it lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteRecords.h"
#include "game/scenes/SiteScene.h"
#include "game/world/PurchaseView.h"
#include "game/world/SiteLayout.h"
#include "tests/support/TestWorld.h"

using game::PurchaseView;
using State = game::PurchaseView::State;
using testing_support::TestWorld;

namespace {

// The world has already run its first frame on return, so views can be read straight away. The
// default process carries an empty store, which makes a new game.
std::unique_ptr<TestWorld> StartSite(TestWorld::Process process = {}) {
    return std::make_unique<TestWorld>(game::scenes::BuildGameSceneWithSite, std::move(process));
}

// Throws on an unknown name, so a misspelt or renamed buyable fails the test instead of
// dereferencing null. Views with no buyable are passed over.
PurchaseView& ViewOf(engine::Application& app, const std::string& name) {
    for (PurchaseView* v : app.FindObjectsOfType<PurchaseView>())
        if (v->buyable && v->buyable->buyableObjectName == name) return *v;
    throw std::runtime_error("no view of " + name);
}

game::BuyableObject& Buyable(engine::Application& app, const std::string& name) {
    return *ViewOf(app, name).buyable;
}

// Gives every currency 10^30, too large for a 64-bit integer, so that a short purse is not what
// makes an Upgrade fail.
void Fund(engine::Application& app) {
    for (game::Currency* c : app.FindObjectsOfType<game::Currency>())
        c->Add(engine::BigInteger::Pow(10, 30));
}

}  // namespace

TEST(SiteWorld, ANewGameShowsOnlyWhatCanBeBoughtAsAGhost) {
    auto world = StartSite();
    auto& app = world->app();
    EXPECT_EQ(ViewOf(app, "Mine1_Quarry").state(), State::Ghost) << "the first mine is on offer";
    for (const char* name :
         {"Mine1_Excavator", "Mine1_Dumper", "Mine2_Riverbank", "Mine2_Pump", "Mine5_Generator"}) {
        // Hidden switches off the model object; the view itself stays findable, or ViewOf would
        // throw here.
        EXPECT_EQ(ViewOf(app, name).state(), State::Hidden) << name;
        EXPECT_FALSE(ViewOf(app, name).model->activeSelf()) << name;
    }
}

TEST(SiteWorld, BuyingShowsTheModelAndOffersTheNextAsAGhost) {
    auto world = StartSite();
    auto& app = world->app();
    Fund(app);
    ASSERT_TRUE(Buyable(app, "Mine1_Quarry").Upgrade(false));
    EXPECT_EQ(ViewOf(app, "Mine1_Quarry").state(), State::Shown);
    EXPECT_EQ(ViewOf(app, "Mine1_Excavator").state(), State::Ghost);

    // Held across the purchase, so the same renderers are compared with the ghost material before
    // and after.
    PurchaseView& excavator = ViewOf(app, "Mine1_Excavator");
    for (const auto& r : excavator.renderers)
        EXPECT_EQ(r->material, excavator.ghostMaterial) << "every part of a ghost is pale";
    ASSERT_TRUE(Buyable(app, "Mine1_Excavator").Upgrade(false));
    EXPECT_EQ(excavator.state(), State::Shown);
    for (const auto& r : excavator.renderers) EXPECT_NE(r->material, excavator.ghostMaterial);
    EXPECT_EQ(ViewOf(app, "Mine1_Dumper").state(), State::Ghost);
    // An upgrade of what is shown keeps it shown.
    ASSERT_TRUE(Buyable(app, "Mine1_Excavator").Upgrade(false));
    EXPECT_EQ(excavator.state(), State::Shown);
    // The wash waits for the dumper, which is still a ghost; a second excavator level must not
    // move the chain on.
    EXPECT_EQ(ViewOf(app, "Mine1_Wash").state(), State::Hidden);
}

TEST(SiteWorld, ALoadedSaveShowsWhatWasBoughtOnTheFirstFrame) {
    TestWorld::Process process;
    // A mine is saved as the text TRUE, a machine as its level, where 1 is already bought. The
    // keys go in before StartSite because the scene reads them while it starts.
    process.store->SetString("Mine1_Quarry_Purchased", "TRUE");
    process.store->SetInt("Mine1_Excavator_LVL", 3);
    process.store->SetInt("Mine1_Dumper_LVL", 1);
    // The process is copied, but its store is a shared pointer, so the world sees the keys set
    // above.
    auto world = StartSite(process);
    auto& app = world->app();
    EXPECT_EQ(ViewOf(app, "Mine1_Quarry").state(), State::Shown);
    EXPECT_EQ(ViewOf(app, "Mine1_Excavator").state(), State::Shown);
    EXPECT_EQ(ViewOf(app, "Mine1_Dumper").state(), State::Shown);
    EXPECT_EQ(ViewOf(app, "Mine1_Wash").state(), State::Ghost);
    EXPECT_EQ(ViewOf(app, "Mine2_Riverbank").state(), State::Hidden);
}

TEST(SiteWorld, AViewThatGoesTakesItsSubscriptionsWithIt) {
    auto world = StartSite();
    auto& app = world->app();
    // Refers to the machine, not its view, and is fetched first because ViewOf could no longer
    // find it once the view is destroyed.
    game::BuyableObject& dumper = Buyable(app, "Mine1_Dumper");
    // Counts are compared with their earlier values, not with zero, since others may listen to the
    // same events.
    const std::size_t purchased = dumper.onPurchased.Count();
    const std::size_t available = dumper.onAvailable.Count();
    app.Destroy(ViewOf(app, "Mine1_Dumper"));
    EXPECT_EQ(dumper.onPurchased.Count(), purchased - 1);
    EXPECT_EQ(dumper.onAvailable.Count(), available - 1);
}

TEST(SiteWorld, MinesLieAlongXTheFirstOnTheRightWithTheirMachinesOnThem) {
    auto world = StartSite();
    auto& app = world->app();
    const auto slots = app.FindObjectsOfType<game::MineSlot>();
    ASSERT_EQ(slots.size(), game::MineCount());
    const float spacing = game::SiteLayout().mineSpacing;
    for (std::size_t m = 0; m < slots.size(); ++m) {
        const engine::Vector3 mine = slots[m]->transform().position();
        if (m > 0) {
            EXPECT_LT(mine.x, slots[m - 1]->transform().position().x) << "further left";
        }
        for (const auto& piece : slots[m]->GetEquipments()) {
            const PurchaseView* view = piece->GetComponent<PurchaseView>();
            ASSERT_NE(view, nullptr) << piece->buyableObjectName;
            EXPECT_EQ(view->model->name(), std::string("Model_") + game::ToString(piece->eqType));
            EXPECT_EQ(view->model->transform().parent(), &piece->transform());
            // Measured at the body, the part that is seen. Staying under half a spacing keeps a
            // machine nearer its own mine than the next when mines stand one spacing apart.
            const float x = view->body->transform().position().x;
            EXPECT_LT(std::fabs(x - mine.x), spacing / 2) << piece->buyableObjectName;
        }
    }
}

TEST(SiteWorld, TheCameraRigLooksAtTheFirstMineFromTheFrontAndAbove) {
    // Set before the scene is built: the 16:9 shape decides how far the view reaches sideways, and
    // so the x limits checked below.
    engine::Screen::SetSize(1280, 720);
    auto world = StartSite();
    auto& app = world->app();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), game::kMainCameraName);
    // Turns the +z axis by the camera's rotation. A forward.y of -0.5 gives asin -30 degrees,
    // negated to a downward pitch of 30.
    const engine::Vector3 forward = camera->transform().rotation() * engine::Vector3{0, 0, 1};
    const float pitch = -std::asin(forward.y) * engine::Quaternion::kRadToDeg;
    EXPECT_GE(pitch, 25);
    EXPECT_LE(pitch, 35);
    // Pitch alone would also accept a camera turned round to look from behind.
    EXPECT_GT(forward.z, 0) << "from the front";
    EXPECT_GE(camera->fieldOfView, 35);
    EXPECT_LE(camera->fieldOfView, 45);
    // Every machine of the first mine is in the picture.
    for (const auto& piece : app.FindObjectsOfType<game::MineSlot>()[0]->GetEquipments()) {
        // Viewport x and y run from 0 to 1 across the picture, so the limits leave a 5% margin. z
        // is checked too, because a point behind the camera can still project inside that range.
        const engine::Vector3 v = camera->WorldToViewportPoint(
            piece->GetComponent<PurchaseView>()->body->transform().position());
        EXPECT_GT(v.z, 0);
        EXPECT_GT(v.x, 0.05f) << piece->buyableObjectName;
        EXPECT_LT(v.x, 0.95f) << piece->buyableObjectName;
        EXPECT_GT(v.y, 0.05f) << piece->buyableObjectName;
        EXPECT_LT(v.y, 0.95f) << piece->buyableObjectName;
    }
}

TEST(SiteWorld, TheWholeBoughtSiteDrawsInFewCallsAndHidesWhatIsNotBought) {
    engine::Screen::SetSize(1280, 720);
    auto world = StartSite();
    auto& app = world->app();
    engine::RecordingRenderBackend backend;
    engine::Renderer renderer(backend);
    // Far back over the middle of the site, so every mine is in view.
    const std::size_t mines = game::MineCount();
    const float across = static_cast<float>(mines);
    engine::Camera* camera = engine::Camera::main();
    camera->farClipPlane = 2000;
    // Moves the rig to the midpoint between the first and last mine, then backs the camera off in
    // proportion to their number: five mines give 60 up and 110 back. That slope, about 29
    // degrees, lies within the pitch range the camera test allows.
    camera->transform().root()->SetPosition(
        (game::MinePosition(0) + game::MinePosition(mines - 1)) * 0.5f);
    camera->transform().SetLocalPosition({0, 12 * across, -22 * across});
    renderer.Render();
    // Scenery and the first ghost are drawn before anything is bought, so only the growth over
    // this count says that machines appeared.
    const std::uint32_t before = renderer.LastFrame().instances;

    Fund(app);
    for (game::BuyableObject* b : app.FindObjectsOfType<game::BuyableObject>())
        ASSERT_TRUE(b->Upgrade(false)) << b->buyableObjectName;
    renderer.Render();
    // Nothing may be culled, or the low draw call count below could come from machines left out of
    // view.
    EXPECT_EQ(renderer.LastFrame().culled, 0u);
    std::size_t machines = 0;
    // Counted from the records, so a machine added there raises the bar by itself: ten machines
    // must add more than 80 instances.
    for (const game::scenes::MineRecord& mine : game::scenes::GameSiteRecords().mines)
        machines += mine.equipment.size();
    EXPECT_GT(renderer.LastFrame().instances, before + machines * 8) << "every machine appeared";
    EXPECT_LE(backend.DrawCalls(), 150u);
    EXPECT_LE(backend.DrawCalls(), 12u) << "one call per kind of mesh and texture";
}

TEST(SiteWorld, TheDredgesFloatOnWaterAndTheRestStandOnLand) {
    auto world = StartSite();
    std::vector<const engine::GameObject*> waters;
    // Water is recognised by object name alone; a sheet under another name would count as land.
    for (const auto& object : world->scene().objects())
        if (object->name() == "Water" || object->name() == "Pond" || object->name() == "River")
            waters.push_back(object.get());
    const auto onWater = [&](engine::Vector3 p) {
        for (const engine::GameObject* w : waters) {
            const engine::Vector3 c = w->transform().position();
            const engine::Vector3 s = w->transform().lossyScale();
            // Takes each sheet as an upright rectangle seen from above, its scale being its full
            // size: centre 10 and scale 4 cover x from 8 to 12, edges excluded. Height is ignored.
            if (std::fabs(p.x - c.x) < s.x / 2 && std::fabs(p.z - c.z) < s.z / 2) return true;
        }
        return false;
    };
    for (game::Equipment* piece : world->app().FindObjectsOfType<game::Equipment>()) {
        const bool dredge = piece->eqType == game::EquipmentType::Dredge_Excavator ||
                            piece->eqType == game::EquipmentType::Dredge_Drill ||
                            piece->eqType == game::EquipmentType::Dredge_Bucket;
        // Equality checks both ways: a dredge on land fails, and so does any other machine on
        // water.
        EXPECT_EQ(onWater(piece->transform().position()), dredge) << piece->buyableObjectName;
    }
}
