/*
 * Checks a routine that repeats a step once per second of game time. A small component starts it
 * and notes each step, and the test world advances in frames of 1/64 s, so 64 frames make exactly
 * one second. The tests cover when the first step comes, what a throwing step does, and that the
 * routine ends with its component.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/routine/EverySeconds.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::FirstStep;
using engine::Scene;
using testing_support::Journal;
using testing_support::TestWorld;

namespace {

class Loop : public engine::Component {
public:
    Journal journal;
    int failUntil = 0;  // steps before this one throw
    int steps = 0;
    engine::RoutineHandle Begin(FirstStep first) {
        return StartCoroutine(engine::EverySeconds(
            *this, 1, "Step",
            [this] {
                // Counted before the throw, so a failing step counts too. With failUntil = 3,
                // steps 1 and 2 throw and step 3 is the first to succeed.
                ++steps;
                journal.Add("step");
                if (steps < failUntil) throw std::runtime_error("step failed");
            },
            first));
    }
};

}  // namespace

TEST(EverySeconds, StepsEverySecondOfGameTimeFirstAfterAWaitOrAtOnce) {
    const struct {
        FirstStep first;
        std::size_t atStart;
    } cases[] = {{FirstStep::AfterTheFirstWait, 0}, {FirstStep::AtOnce, 1}};
    for (const auto& c : cases) {
        Loop* loop = nullptr;
        TestWorld world([&](Scene& s) { loop = &s.CreateGameObject("Loop").AddComponent<Loop>(); });
        loop->Begin(c.first);
        EXPECT_EQ(loop->journal.entries.size(), c.atStart);
        // 63/64 s is one frame short of the first wait.
        world.Frames(63);
        EXPECT_EQ(loop->journal.entries.size(), c.atStart);
        world.Frame();  // one second
        EXPECT_EQ(loop->journal.entries.size(), c.atStart + 1);
        engine::Time::SetTimeScale(0);
        world.Frames(200);
        EXPECT_EQ(loop->journal.entries.size(), c.atStart + 1);
        engine::Time::SetTimeScale(1);
        world.Frames(128);
        // The stretch at time scale 0 adds nothing and loses nothing: 128 frames are two more
        // seconds, so two more steps on top of the one before.
        EXPECT_EQ(loop->journal.entries.size(), c.atStart + 3);
    }
}

TEST(EverySeconds, AStepThatThrowsIsLoggedAndTheNextStillComes) {
    Loop* loop = nullptr;
    TestWorld world([&](Scene& s) { loop = &s.CreateGameObject("Loop").AddComponent<Loop>(); });
    loop->failUntil = 3;
    loop->Begin(FirstStep::AtOnce);
    world.Seconds(3);
    // One step at once and one after each of the three seconds.
    EXPECT_EQ(loop->steps, 4);
    std::size_t errors = 0;
    for (const auto& line : world.log().Lines())
        errors += line.level == engine::LogLevel::Error &&
                  line.text.find("Loop.Step on 'Loop': step failed") != std::string::npos;
    EXPECT_EQ(errors, 2u);
}

TEST(EverySeconds, EndsWithItsComponent) {
    Loop* loop = nullptr;
    TestWorld world([&](Scene& s) { loop = &s.CreateGameObject("Loop").AddComponent<Loop>(); });
    loop->Begin(FirstStep::AfterTheFirstWait);
    const std::size_t running = world.app().scheduler().RunningCount();
    world.app().Destroy(loop->gameObject());
    // Checked before another frame runs, so destroying the object must end the routine right away
    // and not at its next step.
    EXPECT_EQ(world.app().scheduler().RunningCount(), running - 1);
    world.Seconds(2);  // under AddressSanitizer: nothing steps into the freed component
}
