/*
 * Plays scripted touches against a camera rig and checks how dragging, gliding, limits and the
 * scroll flag behave. The settings go onto the component while the fixture builds the rig; a test
 * then queues a gesture on the script, plays some seconds and reads the rig's x. The rig moves
 * against the finger, so a drag to the right gives a negative x. Script times add up from the
 * start of play, and several checks depend on stopping just before or after the release.
 */
#include "game/camera/ScrollCamera.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/camera/CameraRigFixture.h"

using engine::Vector2;
using game::ScrollCamera;
using testing_support::CameraRigFixture;

namespace {

struct Settings {
    float force = 0;  // no glide unless a test asks for one
    // Distance from the camera at which a touch is turned into a world point; a larger value makes
    // the same drag move the rig further.
    float rayDistance = 10;
    float left = -100;
    float right = 100;
    bool panel = false;  // an interface panel over the left half of the screen
};

struct ScrollRig {
    explicit ScrollRig(Settings settings, double fps = 60)
        : fixture(
              [&](engine::Scene& s, engine::GameObject& rig) {
                  scroll = &rig.AddComponent<ScrollCamera>();
                  scroll->cameraTransform = &rig;
                  scroll->cam = rig.GetComponentInChildren<engine::Camera>();
                  scroll->force = settings.force;
                  scroll->rayDistance = settings.rayDistance;
                  scroll->leftBarrier = settings.left;
                  scroll->rightBarrier = settings.right;
                  // The listener captures this, so the ScrollRig must stay at one address while
                  // the component can still call it.
                  scroll->onStartScroll.AddListener([this] { ++startScrolls; });
                  if (settings.panel) {
                      auto& canvas = s.CreateGameObject("Canvas");
                      canvas.AddComponent<engine::Canvas>().scaleMode =
                          engine::Canvas::ScaleMode::ConstantPixelSize;
                      auto& panel = s.CreateGameObject("Panel", &canvas);
                      auto& rect = panel.AddComponent<engine::RectTransform>();
                      rect.SetAnchors({0, 0}, {0.5f, 1});
                      // Zero extra size makes the rect fill exactly its anchor span, the left half
                      // of the canvas.
                      rect.sizeDelta = {0, 0};
                      panel.AddComponent<engine::Image>();
                  }
              },
              fps) {}

    ScrollCamera* scroll = nullptr;
    int startScrolls = 0;
    // Declared last: its constructor runs the lambda that sets scroll, and the initializers of the
    // members above must have run before that.
    CameraRigFixture fixture;
};

}  // namespace

TEST(ScrollCamera, TheWorldFollowsTheFingerAtSixtyAndAtTwentyFramesASecond) {
    for (const double fps : {60.0, 20.0}) {
        ScrollRig r({}, fps);
        auto& f = r.fixture;
        const Vector2 from{400, 360}, to{800, 360};
        // The drag ends at 0.5 s and the release comes at 0.7 s, so the first 0.4 s of play stop
        // in mid-drag and the next 0.5 s end after the release.
        f.script->Press(from).DragTo(to, 0.5).Wait(0.2).Release();
        f.Play(0.4);
        EXPECT_TRUE(r.scroll->IsInScroll()) << fps;
        f.Play(0.5);
        // Against the finger: the rig went left by the whole drag, in world units at 10.
        EXPECT_NEAR(f.RigX(), f.TouchPoint(from, 10) - f.TouchPoint(to, 10), 1e-3) << fps;
        // Rules out a match of two near-zero values above.
        EXPECT_LT(f.RigX(), -2) << fps;
        EXPECT_FALSE(r.scroll->IsInScroll()) << fps;
        EXPECT_GT(r.startScrolls, 0) << fps;
        EXPECT_FALSE(r.scroll->tap) << fps;
    }
}

TEST(ScrollCamera, APressAndReleaseInOnePlaceIsNoScroll) {
    // A force is set so that a wrongly started glide would move the rig.
    ScrollRig r({.force = 1});
    r.fixture.script->Tap({640, 360}, 0.3);
    r.fixture.Play(1);
    EXPECT_EQ(r.fixture.RigX(), 0);
    EXPECT_EQ(r.startScrolls, 0);
    EXPECT_TRUE(r.scroll->scrollPoints.empty());
    EXPECT_FALSE(r.scroll->IsInScroll());
}

TEST(ScrollCamera, ASlowDragMovesTheCameraButIsNoScroll) {
    // At ray distance 1 no single step moves the touch point by 0.1.
    ScrollRig r({.rayDistance = 1});
    // 100 px over 1 s is under 2 px a frame at 60 frames a second.
    r.fixture.script->Press({600, 360}).DragTo({700, 360}, 1).Release();
    // Gathered frame by frame, since a flag raised for a moment would be gone by the end; 80
    // frames are 1.33 s, past the release at 1 s.
    bool everInScroll = false;
    for (int i = 0; i < 80; ++i) {
        r.fixture.Play(1.0 / 60);
        everInScroll |= r.scroll->IsInScroll();
    }
    EXPECT_LT(r.fixture.RigX(), -0.05f);
    EXPECT_FALSE(everInScroll);
}

TEST(ScrollCamera, TheScrollFlagLastsThroughTheFrameOfTheRelease) {
    ScrollRig r({});
    bool seenAtRelease = false;
    // What a release or click handler of the release frame reads: after the fixed steps.
    auto reader = r.fixture.world->app().pointerSystems().Add(engine::phase::kWorld + 1, [&] {
        if (engine::Input::Current().pointer().released) seenAtRelease = r.scroll->IsInScroll();
    });
    r.fixture.script->Press({400, 360}).DragTo({800, 360}, 0.3).Release();
    // Play runs 0.3 s beyond the release, so the reader meets the release frame and the last check
    // sees the flag after it has dropped.
    r.fixture.Play(0.6);
    EXPECT_TRUE(seenAtRelease);
    EXPECT_FALSE(r.scroll->IsInScroll());
}

TEST(ScrollCamera, AGlideGoesOnInTheDragsDirectionAndSlowsDown) {
    ScrollRig r({.force = 1});
    auto& f = r.fixture;
    const Vector2 from{400, 360}, to{800, 360};
    f.script->Press(from).DragTo(to, 0.3).Release();
    // Stops about 0.05 s after the release at 0.3 s, so both 0.1 s windows below hold glide alone
    // and can be compared.
    f.Play(0.35);
    const float atRelease = f.RigX();
    f.Play(0.1);
    const float early = f.RigX() - atRelease;
    f.Play(0.1);
    const float later = f.RigX() - atRelease - early;
    // Further left than the drag alone would bring it, so part of the way came from the glide.
    EXPECT_LT(f.RigX(), f.TouchPoint(from, 10) - f.TouchPoint(to, 10));
    EXPECT_LT(early, 0);
    EXPECT_LT(later, 0);
    EXPECT_LT(std::fabs(later), std::fabs(early));
}

TEST(ScrollCamera, ANewPressStopsTheGlideAtOnce) {
    ScrollRig r({.force = 1});
    auto& f = r.fixture;
    // Release at 0.3 s, second press at 0.4 s: the glide gets 0.1 s to run before it is caught,
    // and the finger then stays down.
    f.script->Press({400, 360}).DragTo({800, 360}, 0.3).Release().Wait(0.1).Press({640, 360});
    f.Play(0.6);
    const float stopped = f.RigX();
    f.Play(0.3);
    EXPECT_EQ(f.RigX(), stopped);
}

TEST(ScrollCamera, TheLimitsHoldTheRigAndEndTheGlide) {
    struct Case {
        const char* what;
        Vector2 from, to;
        float expected;
    };
    const Case cases[] = {
        {"dragged past the left limit", {200, 360}, {1200, 360}, -1},
        {"dragged past the right limit", {1200, 360}, {200, 360}, 1},
    };
    for (const Case& c : cases) {
        ScrollRig r({.force = 1, .left = -1, .right = 1});
        r.fixture.script->Press(c.from).DragTo(c.to, 0.3).Release();
        // 0.2 s is two thirds of the drag, by then already at the limit; the further second below
        // covers the release and the time a glide would need.
        r.fixture.Play(0.2);
        EXPECT_EQ(r.fixture.RigX(), c.expected) << c.what;
        r.fixture.Play(1);
        EXPECT_EQ(r.fixture.RigX(), c.expected) << c.what;
    }
}

TEST(ScrollCamera, SetBarrierOnlyWidensTheRangeToTheLeft) {
    struct Case {
        float barrier;
        float left;
    };
    // -20 lies left of the current -10 and replaces it; -5 and 3 lie right of it and change
    // nothing.
    for (const Case& c : {Case{-20, -20}, Case{-5, -10}, Case{3, -10}}) {
        ScrollRig r({.left = -10, .right = 10});
        r.scroll->SetBarrier(c.barrier);
        EXPECT_EQ(r.scroll->leftBarrier, c.left) << c.barrier;
        EXPECT_EQ(r.scroll->rightBarrier, 10) << c.barrier;
    }
}

TEST(ScrollCamera, AFlickThenARestStillGlidesOnRelease) {
    ScrollRig r({.force = 1});
    auto& f = r.fixture;
    f.script->Press({400, 360}).DragTo({800, 360}, 0.2).Wait(1).Release();
    // The release comes at 0.2 + 1 = 1.2 s, so this stops 0.1 s before it, with the finger resting
    // and the drag's points still kept.
    f.Play(1.1);
    const float rested = f.RigX();
    EXPECT_FALSE(r.scroll->scrollPoints.empty());
    // 0.3 s more reaches 1.4 s, about 0.2 s into the glide.
    f.Play(0.3);
    EXPECT_LT(f.RigX(), rested - 0.5f);
}

TEST(ScrollCamera, ADisabledCameraScrollsNothingAndAPressOnTheInterfaceIsNoDrag) {
    {
        ScrollRig r({});
        r.fixture.camera->SetEnabled(false);
        r.fixture.script->Press({400, 360}).DragTo({800, 360}, 0.3).Release();
        r.fixture.Play(0.6);
        EXPECT_EQ(r.fixture.RigX(), 0);
        EXPECT_EQ(r.startScrolls, 0);
    }
    {
        ScrollRig r({.panel = true});
        // The press lands on the panel and the finger then leaves it; where the press began
        // decides, so the drag stays ignored for its whole length.
        r.fixture.script->Press({300, 360}).DragTo({900, 360}, 0.3).Release();
        r.fixture.Play(0.6);
        EXPECT_EQ(r.fixture.RigX(), 0);
        EXPECT_FALSE(r.scroll->IsInScroll());
    }
}
