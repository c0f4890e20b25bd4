#include "game/world/AmbientLife.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/SiteInteraction.h"
#include "game/world/PurchaseView.h"
#include "tests/support/TestWorld.h"

using engine::Vector3;
using game::CircleFlight;
using game::FlagWave;
using game::MaterialPulse;
using game::TextureDrift;
using testing_support::TestWorld;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// How every drawn part of the world looks at one moment.
struct Look {
    Vector3 position;
    engine::Quaternion rotation;
    engine::Color color;
    engine::Vector2 offset;
};

std::vector<Look> LookOf(TestWorld& world) {
    std::vector<Look> looks;
    for (const engine::MeshRenderer* r : world.app().FindObjectsOfType<engine::MeshRenderer>()) {
        const engine::Transform& t = r->gameObject().transform();
        looks.push_back(
            {t.position(), t.rotation(), r->material->color, r->material->mainTextureOffset()});
    }
    return looks;
}

bool Same(const Look& a, const Look& b) {
    return (a.position - b.position).Magnitude() < 1e-5f &&
           std::fabs(a.rotation.x - b.rotation.x) + std::fabs(a.rotation.y - b.rotation.y) +
                   std::fabs(a.rotation.z - b.rotation.z) + std::fabs(a.rotation.w - b.rotation.w) <
               1e-5f &&
           a.color == b.color && a.offset.x == b.offset.x && a.offset.y == b.offset.y;
}

}  // namespace

// A new player's first look at the site used to be a still picture: frames 60 and 300 were
// the same. With nothing bought and the tank as it starts, the flags, the water, two birds and
// the ghosts of what can be bought all move between them.
TEST(AmbientLife, AFreshSiteMovesBetweenItsSixtiethAndThreeHundredthFrames) {
    TestWorld world([](engine::Scene& s) {
        engine::Screen::SetSize(390, 844);
        game::scenes::BuildPlayableGameScene(s);
    });
    for (const game::PurchaseView* view : world.app().FindObjectsOfType<game::PurchaseView>())
        ASSERT_NE(view->state(), game::PurchaseView::State::Shown) << "a new game owns nothing";
    world.Frames(59, kFrame);
    const std::vector<Look> sixty = LookOf(world);
    const auto flags = world.app().FindObjectsOfType<FlagWave>();
    const auto birds = world.app().FindObjectsOfType<CircleFlight>();
    const auto water = world.app().FindObjectsOfType<TextureDrift>();
    const auto ghosts = world.app().FindObjectsOfType<MaterialPulse>();
    // Only the first camp shows (as a ghost); the others wait hidden for their mines.
    ASSERT_EQ(flags.size(), 1u);
    ASSERT_EQ(birds.size(), 2u) << "two birds over the first mine";
    ASSERT_GE(water.size(), 3u) << "the river, the pit's pond, the lagoon";
    ASSERT_EQ(ghosts.size(), 1u);
    std::vector<Vector3> flagsAt;
    for (const FlagWave* f : flags) flagsAt.push_back(f->gameObject().transform().position());
    std::vector<Vector3> birdsAt;
    for (const CircleFlight* b : birds) birdsAt.push_back(b->gameObject().transform().position());
    std::vector<engine::Vector2> waterAt;
    for (const TextureDrift* d : water) waterAt.push_back(d->material->mainTextureOffset());
    const engine::Color ghostAt = ghosts[0]->material->color;

    world.Frames(240, kFrame);
    const std::vector<Look> threeHundred = LookOf(world);
    ASSERT_EQ(sixty.size(), threeHundred.size());
    std::size_t moved = 0;
    for (std::size_t i = 0; i < sixty.size(); ++i) moved += Same(sixty[i], threeHundred[i]) ? 0 : 1;
    EXPECT_GE(moved, 8u) << "of " << sixty.size() << " drawn parts";

    for (std::size_t i = 0; i < flags.size(); ++i)
        EXPECT_GT((flags[i]->gameObject().transform().position() - flagsAt[i]).Magnitude(), 1e-3f)
            << "flag " << i;
    for (std::size_t i = 0; i < birds.size(); ++i)
        EXPECT_GT((birds[i]->gameObject().transform().position() - birdsAt[i]).Magnitude(), 1) << i;
    for (std::size_t i = 0; i < water.size(); ++i) {
        const engine::Vector2 now = water[i]->material->mainTextureOffset();
        EXPECT_TRUE(now.x != waterAt[i].x || now.y != waterAt[i].y) << "water " << i;
    }
    EXPECT_FALSE(ghosts[0]->material->color == ghostAt);
    // The ghosts pulse through the one material every ghost shares.
    for (const game::PurchaseView* view : world.app().FindObjectsOfType<game::PurchaseView>())
        if (view->state() == game::PurchaseView::State::Ghost) {
            EXPECT_EQ(view->ghostMaterial, ghosts[0]->material);
        }
}

// Each motion keeps to its shape: a flag turns about its pole and never tears loose, the
// bird keeps its circle and looks where it flies, the ghosts breathe between their two
// colours, the water's offset stays within one texture length however long it runs.
TEST(AmbientLife, EachMotionKeepsToItsShapeOverMinutes) {
    FlagWave* flag = nullptr;
    CircleFlight* bird = nullptr;
    MaterialPulse* pulse = nullptr;
    TextureDrift* drift = nullptr;
    const Vector3 hinge{1, 2.7f, -1.2f}, rest{1.45f, 2.7f, -1.2f};
    TestWorld world([&](engine::Scene& s) {
        engine::GameObject& flagObject = s.CreateGameObject("Flag");
        flagObject.transform().SetLocalPosition(rest);
        flag = &flagObject.AddComponent<FlagWave>();
        flag->hinge = hinge;
        engine::GameObject& birdObject = s.CreateGameObject("Bird");
        bird = &birdObject.AddComponent<CircleFlight>();
        bird->centre = {0, 6, 6};
        bird->radius = 3.5f;
        bird->leftWing = &s.CreateGameObject("WingL", &birdObject);
        bird->rightWing = &s.CreateGameObject("WingR", &birdObject);
        pulse = &s.CreateGameObject("Pulse").AddComponent<MaterialPulse>();
        pulse->material = std::make_shared<engine::Material>("Ghost");
        pulse->low = {0, 0, 1, 0.4f};
        pulse->high = {1, 1, 0, 0.8f};
        pulse->periodSeconds = 2;
        drift = &s.CreateGameObject("Water").AddComponent<TextureDrift>();
        drift->material = std::make_shared<engine::Material>("Water");
        drift->velocity = {0.5f, -0.2f};
    });
    const float reach = (rest - hinge).Magnitude();
    const float widest = flag->swingDegrees + flag->flutterDegrees;
    float farthestSwing = 0, bluest = 0, yellowest = 0, widestFlap = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        world.Frame(kFrame);
        const engine::Transform& f = flag->gameObject().transform();
        ASSERT_NEAR((f.localPosition() - hinge).Magnitude(), reach, 1e-4f) << frame;
        ASSERT_NEAR(f.localPosition().y, rest.y, 1e-5f) << frame;
        const Vector3 out = f.localPosition() - hinge;
        const float swing = std::atan2(-out.z, out.x) / engine::Quaternion::kDegToRad;
        farthestSwing = std::max(farthestSwing, std::fabs(swing));
        // The flag's own face turns with its place: its length still points from the pole.
        const Vector3 along = f.localRotation() * Vector3{1, 0, 0};
        ASSERT_NEAR(Vector3::Dot(along, out * (1 / reach)), 1, 1e-4f) << frame;

        const engine::Transform& b = bird->gameObject().transform();
        const Vector3 fromCentre = b.localPosition() - bird->centre;
        ASSERT_NEAR(std::hypot(fromCentre.x, fromCentre.z), bird->radius, 1e-3f) << frame;
        ASSERT_LE(std::fabs(fromCentre.y), bird->bob + 1e-4f) << frame;
        // Nose along the way round: at right angles to the radius, level.
        const Vector3 nose = b.localRotation() * Vector3{1, 0, 0};
        ASSERT_NEAR(nose.x * fromCentre.x + nose.z * fromCentre.z, 0, 1e-3f) << frame;
        widestFlap =
            std::max(widestFlap, bird->leftWing->transform().localEulerAngles().x > 180
                                     ? 360 - bird->leftWing->transform().localEulerAngles().x
                                     : bird->leftWing->transform().localEulerAngles().x);

        const engine::Color c = pulse->material->color;
        ASSERT_GE(c.a, 0.4f - 1e-5f);
        ASSERT_LE(c.a, 0.8f + 1e-5f);
        bluest = std::max(bluest, c.b);
        yellowest = std::max(yellowest, c.r);

        const engine::Vector2 o = drift->material->mainTextureOffset();
        ASSERT_TRUE(o.x >= 0 && o.x < 1 && o.y >= 0 && o.y < 1) << frame;
    }
    EXPECT_GT(farthestSwing, widest * 0.8f);
    EXPECT_LE(farthestSwing, widest + 1e-2f);
    EXPECT_GT(widestFlap, bird->flapDegrees * 0.9f);
    EXPECT_GT(bluest, 0.99f) << "the pulse reaches its low colour";
    EXPECT_GT(yellowest, 0.99f) << "and its high one";
}
