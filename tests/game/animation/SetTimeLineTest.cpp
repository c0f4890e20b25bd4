/*
 * Drives an object along a looped sequence and reads its x position to see how much sequence time
 * has passed. SetTimeLine hands the sequence to the player and starts it at creation;
 * SequencePlayer_Extentions then changes the speed of what is playing. The last part of each
 * subject covers the incomplete setup: no player, or a player without a sequence.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/SequencePlayer.h"
#include "game/animation/SequencePlayer_Extentions.h"
#include "game/animation/SetTimeLine.h"
#include "tests/support/TestWorld.h"

using engine::Scene;
using engine::SequenceAsset;
using engine::SequencePlayer;
using engine::Vector3;
using game::SequencePlayer_Extentions;
using game::SetTimeLine;
using testing_support::TestWorld;

namespace {

std::shared_ptr<const SequenceAsset> Loop() {
    auto asset = std::make_shared<SequenceAsset>();
    engine::SequenceTrack track;
    track.name = "Dumper";
    // From x = 0 to x = 8 in 4 seconds, so 2 units a second; the expected positions below follow
    // from this.
    track.localPosition = {{0, {0, 0, 0}}, {4, {8, 0, 0}}};
    asset->tracks = {track};
    return asset;
}

// A dumper driving a looped sequence, started by SetTimeLine and slowed by the extension.
struct DriveWorld {
    SequencePlayer* player = nullptr;
    SequencePlayer_Extentions* speed = nullptr;
    engine::GameObject* dumper = nullptr;
    std::unique_ptr<TestWorld> world;

    DriveWorld() {
        world = std::make_unique<TestWorld>(
            [&](Scene& s) {
                auto& rig = s.CreateGameObject("DumperRig");
                dumper = &s.CreateGameObject("Dumper", &rig);
                // Away from the track's start, so that finding the dumper at (0, 0, 0) proves the
                // sequence has been applied.
                dumper->transform().SetLocalPosition({5, 5, 5});
                player = &rig.AddComponent<SequencePlayer>();
                player->extrapolationMode = engine::SequenceWrapMode::Loop;
                // The name has to be the track's name, which ties the track to this object.
                player->SetBinding("Dumper", *dumper);
                auto& timeline = rig.AddComponent<SetTimeLine>();
                timeline.director = player;
                timeline.asset = Loop();
                // Its player is left unset here: the component has to find the one on the same
                // object.
                speed = &rig.AddComponent<SequencePlayer_Extentions>();
            },
            TestWorld::Process{}, false);
    }
    float x() { return dumper->transform().localPosition().x; }
};

}  // namespace

TEST(SetTimeLine, GivesThePlayerItsSequenceAndPlaysItFromTheStartAtCreation) {
    DriveWorld w;
    ASSERT_TRUE(w.player->playableAsset());
    EXPECT_EQ(w.player->playableAsset()->tracks[0].name, "Dumper");
    EXPECT_EQ(w.player->state(), engine::PlayState::Playing);
    EXPECT_EQ(w.player->time(), 0);
    EXPECT_EQ(w.dumper->transform().localPosition(), (Vector3{0, 0, 0}));
    w.world->Seconds(1);
    EXPECT_NEAR(w.x(), 2, 1e-3);
}

TEST(SetTimeLine, WithoutAPlayerItFailsOnceAtCreationAndTheGameGoesOn) {
    TestWorld world([](Scene& s) { s.CreateGameObject("Orphan").AddComponent<SetTimeLine>(); });
    // A whole second of frames shows that the error is not logged again on each one.
    world.Seconds(1);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(world.log().Lines()[0].text.find("SetTimeLine.Awake"), std::string::npos);
}

TEST(SequencePlayer_Extentions, FindsThePlayerOnItsObjectAndSpeedZeroPausesUntilSpeedOne) {
    DriveWorld w;
    w.world->Seconds(1);
    EXPECT_EQ(w.speed->sequencePlayer.get(), w.player);
    w.speed->SetSpeed(0);
    const float held = w.x();
    w.world->Seconds(2);
    // Compared exactly, because no sequence time may pass at speed 0.
    EXPECT_EQ(w.x(), held);
    EXPECT_EQ(w.player->state(), engine::PlayState::Playing);  // held by speed, not stopped
    w.speed->SetSpeed(1);
    w.world->Seconds(1);
    EXPECT_NEAR(w.x(), held + 2, 1e-3);
    w.speed->SetSpeed(0.5f);
    w.world->Seconds(1);
    // One second at speed 1 adds 2 and one at 0.5 adds 1. The sequence has then reached 2.5 of its
    // 4 seconds, so the loop has not wrapped x back.
    EXPECT_NEAR(w.x(), held + 3, 1e-3);
}

TEST(SequencePlayer_Extentions, WithNoSequencePlayingItOnlyWarns) {
    SequencePlayer_Extentions* speed = nullptr;
    SequencePlayer* player = nullptr;
    TestWorld world([&](Scene& s) {
        auto& object = s.CreateGameObject("Idle");
        player = &object.AddComponent<SequencePlayer>();
        speed = &object.AddComponent<SequencePlayer_Extentions>();
    });
    speed->SetSpeed(0);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning,
                                     "SequencePlayer_Extentions on 'Idle': no sequence playing"));
    // The player has no asset, so its graph has no root whose speed could be set; the call must
    // leave it that way.
    EXPECT_EQ(player->playableGraph().GetRootCount(), 0);
}
