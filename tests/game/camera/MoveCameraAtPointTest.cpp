/*
 * Flies a camera rig along x, either once to a given point or anchored to an object that may move.
 * Flights puts the mover on the rig itself, journals its three events and leaves the frame loop to
 * CameraRigFixture at 60 frames a second. A new flight replaces the one before it, and Stop
 * releases an anchor without raising an event.
 */
#include "game/camera/MoveCameraAtPoint.h"

#include <gtest/gtest.h>

#include "tests/game/camera/CameraRigFixture.h"
#include "tests/support/Recorder.h"

using game::MoveCameraAtPoint;
using testing_support::CameraRigFixture;
using testing_support::Journal;
using Entries = std::vector<std::string>;

namespace {

struct Flights {
    Flights()
        : fixture([&](engine::Scene& s, engine::GameObject& rig) {
              mover = &rig.AddComponent<MoveCameraAtPoint>();
              mover->cameraTransform = &rig;
              mover->speed = 2;
              // Added to the target's x, so a flight to 10 ends near 10.5.
              mover->correction = 0.5f;
              mover->onCameraTargetSelected.AddListener([this] { journal.Add("Selected"); });
              mover->onCameraTargetHold.AddListener([this] { journal.Add("Hold"); });
              mover->onCameraTargetNotHold.AddListener([this] { journal.Add("NotHold"); });
              target = &s.CreateGameObject("Machine");
              other = &s.CreateGameObject("Camp");
          }) {}

    MoveCameraAtPoint* mover = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* other = nullptr;
    Journal journal;
    // Declared last because its constructor runs the callback that sets the pointers above and
    // adds listeners writing to journal.
    CameraRigFixture fixture;
};

}  // namespace

TEST(MoveCameraAtPoint, AOneShotFlightEasesToTheCorrectedXAndEndsThere) {
    Flights f;
    f.mover->MoveCameraAt(10);
    // Both events are raised within the call, and the order differs from an anchored flight, where
    // Hold comes before Selected.
    EXPECT_EQ(f.journal.entries, (Entries{"Selected", "NotHold"}));
    EXPECT_FALSE(f.mover->IsAnchored());
    f.fixture.Play(1.0 / 60);
    const float first = f.fixture.RigX();
    // One pass covers speed x frame of what is left: the step shrinks as it arrives.
    EXPECT_NEAR(first, 10.5f * (2.0f / 60.0f) * 2, 0.05f);
    f.fixture.Play(5);
    EXPECT_NEAR(f.fixture.RigX(), 10.5f, 0.1f);
    const float arrived = f.fixture.RigX();
    f.fixture.Play(1);
    // Exact equality shows that the flight has ended, since easing that still ran would keep
    // adding small amounts.
    EXPECT_EQ(f.fixture.RigX(), arrived);
}

TEST(MoveCameraAtPoint, AFlightToWhereTheRigStandsDoesNotMove) {
    Flights f;
    f.mover->correction = 0;
    // A gap of 0.05 already counts as arrived, so the rig must not move at all.
    f.mover->MoveCameraAt(0.05f);
    f.fixture.Play(0.5);
    EXPECT_EQ(f.fixture.RigX(), 0);
}

TEST(MoveCameraAtPoint, AnAnchoredFlightFollowsItsTargetUntilReleased) {
    Flights f;
    f.mover->MoveCameraAtAlways(f.target);
    EXPECT_EQ(f.journal.entries, (Entries{"Hold", "Selected"}));
    EXPECT_TRUE(f.mover->IsAnchored());
    // The target moves after the call, so the rig can only reach 8.5 if its position is read again
    // during the flight.
    f.target->transform().SetPosition({8, 0, 0});
    f.fixture.Play(4);
    EXPECT_NEAR(f.fixture.RigX(), 8.5f, 0.1f);
    f.target->transform().SetPosition({-4, 0, 0});
    f.fixture.Play(4);
    EXPECT_NEAR(f.fixture.RigX(), -3.5f, 0.1f);

    // Another target re-anchors and tells it again.
    f.journal.Clear();
    f.mover->MoveCameraAtAlways(f.other);
    EXPECT_EQ(f.journal.entries, (Entries{"Hold", "Selected"}));

    f.journal.Clear();
    f.mover->Stop();
    EXPECT_FALSE(f.mover->IsAnchored());
    EXPECT_TRUE(f.journal.entries.empty());
    const float released = f.fixture.RigX();
    f.fixture.Play(1);
    EXPECT_EQ(f.fixture.RigX(), released);
}

TEST(MoveCameraAtPoint, AOneShotFlightReleasesTheAnchor) {
    Flights f;
    f.mover->MoveCameraAtAlways(f.target);
    f.mover->MoveCameraAt(3);
    EXPECT_FALSE(f.mover->IsAnchored());
    // Moved far away after the release, so a rig still tied to the target would end near -19.5
    // instead of 3.5.
    f.target->transform().SetPosition({-20, 0, 0});
    f.fixture.Play(5);
    EXPECT_NEAR(f.fixture.RigX(), 3.5f, 0.1f);
}

TEST(MoveCameraAtPoint, StopWhileFreeChangesNothing) {
    Flights f;
    f.mover->Stop();
    f.fixture.Play(0.2);
    EXPECT_TRUE(f.journal.entries.empty());
    EXPECT_FALSE(f.mover->IsAnchored());
    EXPECT_EQ(f.fixture.RigX(), 0);
}
