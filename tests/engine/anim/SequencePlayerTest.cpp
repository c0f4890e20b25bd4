/*
 * Plays a small keyframed sequence through a SequencePlayer and checks the poses, time and state
 * that come out. Drive() builds the asset, and SequenceWorld puts it on a rig whose truck and bed
 * are bound to its tracks. Each test then calls the player, lets game time run with the world's
 * Seconds or Frame, and reads the transforms back. The expected numbers follow from Drive()'s
 * keys: the truck gains 2 units of x per second up to 2 s and loses them again by 4 s.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SequencePlayer.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "tests/support/TestWorld.h"

using engine::PlayState;
using engine::Scene;
using engine::SequenceAsset;
using engine::SequencePlayer;
using engine::SequenceWrapMode;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A dumper's drive: 4 units along x in 2 s while turning a quarter, then back by 4 s.
std::shared_ptr<const SequenceAsset> Drive() {
    auto asset = std::make_shared<SequenceAsset>();
    asset->name = "Drive";
    engine::SequenceTrack truck;
    truck.name = "Truck";
    truck.localPosition = {{0, {0, 0, 0}}, {2, {4, 0, 0}}, {4, {0, 0, 0}}};
    truck.localEulerAngles = {{0, {0, 0, 0}}, {2, {0, 90, 0}}, {4, {0, 0, 0}}};
    engine::SequenceTrack bed;
    bed.name = "Bed";
    // The bed's keys end at 1 s while the truck's go on to 4 s. The Hold and Loop tests expect a
    // length of 4, so the longest track sets it.
    bed.localEulerAngles = {{0, {0, 0, 0}}, {1, {-30, 0, 0}}};
    asset->tracks = {truck, bed};
    return asset;
}

// The raw pointers are filled by the scene callback and point into objects the world owns, so they
// are good only while the world lives and the object has not been destroyed.
struct SequenceWorld {
    SequencePlayer* player = nullptr;
    engine::GameObject* truck = nullptr;
    engine::GameObject* bed = nullptr;
    std::unique_ptr<TestWorld> world;

    SequenceWorld() {
        world = std::make_unique<TestWorld>([&](Scene& s) {
            auto& rig = s.CreateGameObject("Rig");
            player = &rig.AddComponent<SequencePlayer>();
            truck = &s.CreateGameObject("Truck", &rig);
            bed = &s.CreateGameObject("Bed", truck);
            // A place no key of the track holds. Had the truck begun at the origin, the check
            // right after Play could not tell an applied start pose from an untouched truck.
            truck->transform().SetLocalPosition({9, 9, 9});
            player->SetPlayableAsset(Drive());
            // The binding names must match the track names in Drive(), since they are what ties a
            // track to its object.
            player->SetBinding("Truck", *truck);
            player->SetBinding("Bed", *bed);
        });
    }
    Vector3 truckAt() { return truck->transform().localPosition(); }
};

}  // namespace

TEST(SequencePlayer, PlayingAppliesTheStartAtOnceAndMovesTheBoundObjectsOnGameTime) {
    SequenceWorld w;
    EXPECT_EQ(w.player->state(), PlayState::Stopped);
    EXPECT_EQ(w.truckAt(), (Vector3{9, 9, 9}));  // nothing moves before Play
    EXPECT_FALSE(w.player->playableGraph().IsValid());
    w.player->Play();
    // No frame has run since Play, so Play itself must have applied the pose at time 0.
    EXPECT_EQ(w.truckAt(), (Vector3{0, 0, 0}));
    w.world->Seconds(1);
    EXPECT_NEAR(w.player->time(), 1, 1e-9);
    EXPECT_TRUE(ApproximatelyEqual(w.truckAt(), {2, 0, 0}));
    EXPECT_NEAR(w.truck->transform().localEulerAngles().y, 45, 1e-3);
    // The bed has reached its last key of -30 degrees, which reads back as 330.
    EXPECT_NEAR(w.bed->transform().localEulerAngles().x, 330, 1e-3);
}

TEST(SequencePlayer, HoldStaysOnTheLastPoseAndLoopStartsOver) {
    for (auto mode : {SequenceWrapMode::Hold, SequenceWrapMode::Loop}) {
        SequenceWorld w;
        w.player->extrapolationMode = mode;
        w.player->Play();
        // One second past the 4 s length: Hold stays at 4, where x is 0, and Loop wraps to 5 - 4 =
        // 1, where x is 2. Neither mode leaves the Playing state at the end.
        w.world->Seconds(5);
        const bool loop = mode == SequenceWrapMode::Loop;
        EXPECT_NEAR(w.player->time(), loop ? 1 : 4, 1e-9);
        EXPECT_TRUE(ApproximatelyEqual(w.truckAt(), loop ? Vector3{2, 0, 0} : Vector3{0, 0, 0}));
        EXPECT_EQ(w.player->state(), PlayState::Playing);
    }
}

TEST(SequencePlayer, SpeedZeroOnTheRootNodeHoldsEverythingStillWithoutStopping) {
    SequenceWorld w;
    w.player->Play();
    ASSERT_EQ(w.player->playableGraph().GetRootCount(), 1);
    w.world->Seconds(0.5);
    w.player->playableGraph().GetRootNode(0)->SetSpeed(0);
    // Cleared after the half second of movement, so that a write during the held time would show
    // up as a new change even if it wrote the same position.
    w.truck->transform().hasChanged = false;
    const Vector3 held = w.truckAt();
    w.world->Seconds(2);
    EXPECT_EQ(w.truckAt(), held);
    EXPECT_FALSE(w.truck->transform().hasChanged);  // still means not even touched
    EXPECT_EQ(w.player->state(), PlayState::Playing);

    // The time stood at 0.5 through the two held seconds; half a second at speed 2 adds 1, which
    // gives 1.5.
    w.player->playableGraph().GetRootNode(0)->SetSpeed(2);
    w.world->Seconds(0.5);
    EXPECT_NEAR(w.player->time(), 1.5, 1e-9);
}

TEST(SequencePlayer, TheGraphLivesFromPlayToStopAndTakesItsSpeedWithIt) {
    SequenceWorld w;
    EXPECT_EQ(w.player->playableGraph().GetRootNode(0), nullptr);
    w.player->Play();
    w.player->playableGraph().GetRootNode(0)->SetSpeed(0);
    // Index 0 is the one root there is. An index past it or below zero gives null, as index 0 does
    // while there is no graph.
    EXPECT_EQ(w.player->playableGraph().GetRootNode(1), nullptr);
    EXPECT_EQ(w.player->playableGraph().GetRootNode(-1), nullptr);
    w.player->Stop();
    EXPECT_EQ(w.player->time(), 0);
    EXPECT_EQ(w.player->playableGraph().GetRootNode(0), nullptr);
    w.player->Play();
    // Play after Stop makes a new graph whose root starts at speed 1, so the 0 set on the earlier
    // one does not carry over.
    EXPECT_EQ(w.player->playableGraph().GetRootNode(0)->speed(), 1);
}

TEST(SequencePlayer, PauseHoldsAndPlayResumesWhereItWas) {
    SequenceWorld w;
    w.player->Play();
    w.world->Seconds(0.5);
    w.player->Pause();
    w.world->Seconds(1);
    EXPECT_NEAR(w.player->time(), 0.5, 1e-9);
    w.player->Play();
    w.world->Seconds(0.5);
    EXPECT_NEAR(w.player->time(), 1, 1e-9);
}

TEST(SequencePlayer, SeekingMovesThePoseAtOnceAndTimeScaleZeroFreezesIt) {
    SequenceWorld w;
    w.player->Play();
    // The pose is checked before another frame runs. At 3 s the truck is halfway back from 4 to 0,
    // so x is 2.
    w.player->SetTime(3);
    EXPECT_TRUE(ApproximatelyEqual(w.truckAt(), {2, 0, 0}));
    engine::Time::SetTimeScale(0);
    w.world->Seconds(1);
    EXPECT_NEAR(w.player->time(), 3, 1e-9);
}

TEST(SequencePlayer, UnboundOrDestroyedTracksMoveNothingAndWithoutAnAssetPlayDoesNothing) {
    SequenceWorld w;
    w.player->Play();
    w.world->app().Destroy(*w.bed);
    w.world->Seconds(1);  // the truck goes on; the gone bed is skipped
    EXPECT_TRUE(ApproximatelyEqual(w.truckAt(), {2, 0, 0}));

    w.player->SetPlayableAsset(nullptr);
    w.player->Play();
    EXPECT_EQ(w.player->state(), PlayState::Stopped);
    // Neither the skipped track nor the Play without an asset writes to the log.
    EXPECT_TRUE(w.world->log().Lines().empty());
}

// A truck with a box on it, a camera that can look at it or away, and a renderer drawing each
// frame: what the sequence rests on is whether the last frame showed the truck.
TEST(SequencePlayer, RestingWhileUnseenKeepsTheTimeAndAppliesThePoseOnceSeenAgain) {
    SequenceWorld w;
    engine::Screen::SetSize(800, 600);
    engine::GameObject& eye = w.world->scene().CreateGameObject("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 0, -20});
    // The box hangs on the bed, a child of the truck, so the truck counts as seen through what is
    // drawn below it. It is the only mesh here, which is why an instance count of 0 means the
    // truck was not drawn.
    w.bed->AddComponent<engine::MeshRenderer>(engine::Primitives::Box(),
                                              std::make_shared<engine::Material>("Paint"));
    engine::RecordingRenderBackend backend;
    engine::Renderer renderer{backend};
    // The registration keeps the callback in the render phase until it is reset or destroyed. It
    // is declared after the renderer, which the callback holds by reference, so it goes away
    // first.
    engine::PhaseList::Registration drawing =
        w.world->app().renderSystems().Add(engine::phase::kWorld, [&] { renderer.Render(); });
    w.player->restWhileUnseen = w.truck;
    w.player->Play();
    w.world->Frame();
    EXPECT_GT(renderer.LastFrame().instances, 0u) << "the truck is in view";

    // Looking away: the time runs on, the truck stays where it was last seen.
    eye.transform().SetEulerAngles({0, 180, 0});
    // The frame drawn before this one still showed the truck, so this one may still move it. The
    // resting position is therefore read only afterwards.
    w.world->Frame();
    const Vector3 lastSeen = w.truckAt();
    w.world->Seconds(1);
    EXPECT_EQ(renderer.LastFrame().instances, 0u);
    EXPECT_EQ(w.truckAt(), lastSeen);
    EXPECT_GT(w.player->time(), 1.0);

    // Paused while unseen, then seen: the pose catches up although the time stands still.
    w.player->Pause();
    const double pausedAt = w.player->time();
    eye.transform().SetEulerAngles({0, 0, 0});
    // It takes two frames: the first draws the truck again, and the second can act on having seen
    // it.
    w.world->Frames(2);
    EXPECT_EQ(w.player->time(), pausedAt);
    // On the way out x is twice the time. That holds up to 2 s, and the pause came shortly after 1
    // s.
    EXPECT_TRUE(ApproximatelyEqual(w.truckAt(), {static_cast<float>(2 * pausedAt), 0, 0}));

    // Without a frame drawn nothing counts as unseen, so the sequence plays on.
    w.player->Play();
    eye.transform().SetEulerAngles({0, 180, 0});
    w.world->Frame();
    // The last drawn frame did not show the truck, yet with drawing gone the truck must move again
    // instead of resting on that old answer.
    drawing.Reset();
    const Vector3 before = w.truckAt();
    w.world->Frames(3);
    EXPECT_NE(w.truckAt(), before);
}
