/*
 * Checks how raw pointer events become the per-frame state that scripts read. A ScriptedPointer or
 * a PointerEventQueue is set as the Input's source after the pointer systems are installed, then
 * frames are run and the state is compared. In the scripted tests a PointerWatcher component
 * records what the fixed steps and Update saw. The queue tests read the state directly after each
 * frame. Between them they pin down that a press and a release show in separate frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/input/PointerSystems.h"
#include "engine/input/ScriptedPointer.h"
#include "tests/support/TestWorld.h"

using engine::Input;
using engine::PointerState;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// What one frame's fixed steps and per-frame call saw of the pointer.
struct Seen {
    double time = 0;
    PointerState update;
    std::vector<PointerState> fixedSteps;
};

// Relies on a frame's fixed steps running before its Update: FixedUpdate gathers states in
// pendingFixed, and Update files them with its own state as one Seen.
class PointerWatcher : public engine::Component {
public:
    std::vector<Seen> frames;

protected:
    void FixedUpdate() override { pendingFixed.push_back(Input::Current().pointer()); }
    void Update() override {
        frames.push_back(
            {engine::Time::unscaledTime(), Input::Current().pointer(), std::move(pendingFixed)});
        // A moved-from vector has an unspecified content, so it is cleared before the next frame's
        // steps are added.
        pendingFixed.clear();
    }

private:
    std::vector<PointerState> pendingFixed;
};

// Compares position and the three button flags; pressPosition is left out.
bool Same(const PointerState& a, const PointerState& b) {
    return a.position == b.position && a.pressed == b.pressed && a.held == b.held &&
           a.released == b.released;
}

// A world whose pointer is played by a script, frame by frame at a fixed rate.
struct ScriptedWorld {
    // Must stay above world: members are initialised in declaration order, and the setup callback
    // given to world writes this pointer. Declared below, the nullptr initialiser would run after
    // world was built and could wipe it.
    PointerWatcher* watcher = nullptr;
    std::shared_ptr<engine::ScriptedPointer> script = std::make_shared<engine::ScriptedPointer>();
    TestWorld world{[this](engine::Scene& s) {
                        watcher = &s.CreateGameObject("Watcher").AddComponent<PointerWatcher>();
                    },
                    {},
                    false};
    ScriptedWorld() {
        engine::InstallPointerSystems(world.app());
        Input::Of(world.app()).SetPointerSource(script);
    }
    void Run(double seconds, int fps) {
        // Rounded, not truncated, so a product that lands a hair under a whole number does not
        // lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * fps));
        world.Frames(frames, 1.0 / fps);
    }
};

}  // namespace

class PointerAtFrameRate : public testing::TestWithParam<int> {};

// The script's timeline is: press at 0 s, still until 0.5, drag until 1.0, still until 1.5,
// release. Each frame is checked against the state worked out from its own time.
TEST_P(PointerAtFrameRate, PressDragHoldAndReleaseReachEveryFrameAndFixedStepAlike) {
    const int fps = GetParam();
    ScriptedWorld w;
    w.script->Press({100, 100}).Wait(0.5).DragTo({300, 100}, 0.5).Wait(0.5).Release();
    w.Run(2.0, fps);

    const auto& frames = w.watcher->frames;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(2 * fps));
    const double start = frames.front().time;  // script time 0: the first frame
    int presses = 0, releases = 0;
    for (const Seen& f : frames) {
        const double t = f.time - start;
        const PointerState& p = f.update;
        presses += p.pressed;
        releases += p.released;
        // The 1e-6 margins absorb rounding in the summed frame times; without them a frame due
        // exactly at 1.5 s could fall on either side.
        EXPECT_EQ(p.pressed, t < 1e-6) << "t=" << t;
        EXPECT_EQ(p.held, t < 1.5 - 1e-6) << "t=" << t;
        // True for a single frame: at 20 fps the window is 1.5 up to 1.55 s, which holds the frame
        // at 1.5 only.
        EXPECT_EQ(p.released, t >= 1.5 - 1e-6 && t < 1.5 + 1.0 / fps - 1e-6) << "t=" << t;
        // The drag is linear: at t 0.75 half of it is done, so x is 100 + 200 * 0.5 = 200.
        const float expectedX = t <= 0.5   ? 100.0f
                                : t >= 1.0 ? 300.0f
                                           : 100.0f + 200.0f * float((t - 0.5) / 0.5);
        EXPECT_NEAR(p.position.x, expectedX, 0.01f) << "t=" << t;
        EXPECT_EQ(p.position.y, 100.0f);
        EXPECT_EQ(p.pressPosition, (Vector2{100, 100}));
        // The fixed steps run before Update yet must agree with it, so the pointer has to be
        // sampled ahead of both.
        for (const PointerState& fixed : f.fixedSteps)
            EXPECT_TRUE(Same(fixed, p)) << "a fixed step saw another pointer at t=" << t;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// At both rates the script's half-second marks fall on a frame, the 30th or the 10th after the
// last mark, so the expected values need no allowance for lateness.
INSTANTIATE_TEST_SUITE_P(Fps, PointerAtFrameRate, testing::Values(60, 20));

TEST(Input, FixedStepsOfThePressFrameAlreadySeeThePress) {
    ScriptedWorld w;
    w.script->Wait(0.2).Press({10, 10}).Wait(0.3).Release();
    w.Run(1.0, 20);  // at 20 fps every frame holds two or three fixed steps
    // The press shows for one frame, and each fixed step of that frame should see it, hence at
    // least two.
    int fixedStepsSeeingThePress = 0;
    const auto& frames = w.watcher->frames;
    for (std::size_t i = 1; i < frames.size(); ++i) {  // the first frame starts the watcher
        const Seen& f = frames[i];
        EXPECT_FALSE(f.fixedSteps.empty());
        for (const PointerState& fixed : f.fixedSteps) fixedStepsSeeingThePress += fixed.pressed;
    }
    EXPECT_GE(fixedStepsSeeingThePress, 2);
}

// The press at 0.1 s and the release at 0.11 s arrive together. Handling both at once would hide
// the press, so the release has to wait for the next frame.
TEST(Input, APressAndReleaseBetweenTwoFramesShowAsAPressFrameThenAReleaseFrame) {
    ScriptedWorld w;
    w.script->Wait(0.1).Tap({50, 60}, 0.01);  // both inside one frame of 1/20 s
    w.Run(0.5, 20);
    std::vector<std::pair<bool, bool>> transitions;  // (pressed, released) of frames with one
    for (const Seen& f : w.watcher->frames)
        if (f.update.pressed || f.update.released)
            transitions.emplace_back(f.update.pressed, f.update.released);
    EXPECT_EQ(transitions, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST(Input, QueuedEventsFromThePlatformAreTakenOneTransitionPerFrame) {
    TestWorld world([](engine::Scene&) {}, {}, false);
    engine::InstallPointerSystems(world.app());
    auto queue = std::make_shared<engine::PointerEventQueue>();
    Input& input = Input::Of(world.app());
    input.SetPointerSource(queue);

    queue->Move({5, 5});
    queue->Press({10, 10});
    queue->Move({20, 10});
    queue->Release({30, 10});
    queue->Press({40, 40});
    // Takes the first Move and the Press, then stops: the position is the press's {10, 10}, not
    // the later Move's {20, 10}.
    world.Frame();
    EXPECT_TRUE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().position, (Vector2{10, 10}));
    // Goes on with the Move left over and the Release, ending at {30, 10}; the second Press waits
    // for the frame after.
    world.Frame();
    EXPECT_TRUE(input.pointer().released);
    EXPECT_EQ(input.pointer().position, (Vector2{30, 10}));
    world.Frame();
    EXPECT_TRUE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().pressPosition, (Vector2{40, 40}));
    // The queue is empty now: pressed drops after its one frame while held stays.
    world.Frame();
    EXPECT_FALSE(input.pointer().pressed);
    EXPECT_TRUE(input.pointer().held);

    // The window lost focus with the button down: the release never comes, Cancel ends it.
    queue->Move({45, 45});
    // Cancel is given no position, so the release it causes shows where the last Move left the
    // pointer, {45, 45}.
    queue->Cancel();
    world.Frame();
    EXPECT_TRUE(input.pointer().released);
    EXPECT_EQ(input.pointer().position, (Vector2{45, 45}));
    queue->Cancel();  // nothing is down: nothing to end
    world.Frame();
    EXPECT_FALSE(input.pointer().released);
    EXPECT_FALSE(input.pointer().held);
}

TEST(Input, ARepeatedPressOrReleaseOnlyMovesThePointer) {
    TestWorld world([](engine::Scene&) {}, {}, false);
    engine::InstallPointerSystems(world.app());
    auto queue = std::make_shared<engine::PointerEventQueue>();
    Input& input = Input::Of(world.app());
    input.SetPointerSource(queue);
    queue->Release({1, 1});  // a release with nothing down (a touch that began off-window)
    world.Frame();
    EXPECT_FALSE(input.pointer().released);
    EXPECT_EQ(input.pointer().position, (Vector2{1, 1}));
    queue->Press({2, 2});
    queue->Press({3, 3});
    // Two frames are run because pressed lasts for one. After the second, the repeated Press has
    // moved the position to {3, 3}, while pressPosition keeps {2, 2} from the press that counted.
    world.Frame();
    world.Frame();
    EXPECT_TRUE(input.pointer().held);
    EXPECT_FALSE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().position, (Vector2{3, 3}));
    EXPECT_EQ(input.pointer().pressPosition, (Vector2{2, 2}));
}
