/*
 * Checks when coroutines started by a component run, wait, stop and fail. The component offers
 * small routines that write to a journal, and the tests advance the world and compare the journal
 * with the expected order or count. The scheduler's running count shows whether a finished or
 * stopped routine is really gone. Frames last 1/64 s, so the waits used here end exactly on a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/routine/Routine.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::Component;
using engine::Routine;
using engine::Scene;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitOneFrame;
using testing_support::Journal;
using testing_support::TestWorld;
using Entries = std::vector<std::string>;

namespace {

class Runner : public Component {
public:
    // Keeps a reference, so the journal has to outlive the component. The tests declare it before
    // the world, which is therefore destroyed first.
    explicit Runner(Journal& j) : journal(j) {}
    Journal& journal;

    // Waits before each entry, so nothing is written at the start and the first tick comes after
    // one full interval.
    Routine Ticker(double seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds(seconds);
            journal.Add("tick");
        }
    }
    Routine FrameOrder() {
        journal.Add("first step");
        co_await WaitOneFrame();
        journal.Add("next frame");
        co_await WaitForEndOfFrame();
        journal.Add("end of frame");
    }
    Routine StopsItself() {
        journal.Add("before");
        // Called from inside the routine it stops. The body still gets as far as the next
        // co_await, but is not resumed from there.
        StopAllCoroutines();
        co_await WaitOneFrame();
        journal.Add("after");  // never reached
    }
    Routine Throws() {
        // The wait moves the throw out of StartCoroutine and into a later frame, where the
        // scheduler resumes the routine.
        co_await WaitOneFrame();
        throw std::runtime_error("routine failed");
    }

protected:
    void Update() override { journal.Add("Update"); }
    void LateUpdate() override { journal.Add("LateUpdate"); }
};

Runner* MakeRunner(Scene& s, Journal& j) {
    return &s.CreateGameObject("Runner").AddComponent<Runner>(j);
}

}  // namespace

TEST(Routine, FirstStepRunsInsideStartAndLaterStepsFollowTheFrameOrder) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    // Drops whatever was written while the world was set up, since the whole list is compared
    // below.
    j.Clear();
    r->StartCoroutine(r->FrameOrder());
    EXPECT_EQ(j.entries, (Entries{"first step"}));
    world.Frame();
    EXPECT_EQ(j.entries,
              (Entries{"first step", "Update", "next frame", "LateUpdate", "end of frame"}));
}

TEST(Routine, WaitsCountScaledGameTimeAndFreezeAtTimeScaleZero) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    r->StartCoroutine(r->Ticker(1.0, 3));
    world.Frames(63);  // 63/64 s
    EXPECT_EQ(j.Count("tick"), 0u);
    world.Frame();
    EXPECT_EQ(j.Count("tick"), 1u);
    world.app().time().timeScale = 0;
    world.Frames(200);
    EXPECT_EQ(j.Count("tick"), 1u);
    world.app().time().timeScale = 2;
    // 32 frames of 1/64 s at double speed make 32 / 64 * 2 = 1 game second.
    world.Frames(32);  // half a real second is a game second
    EXPECT_EQ(j.Count("tick"), 2u);
}

TEST(Routine, StoppingOneAllOrItselfEndsThem) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    auto first = r->StartCoroutine(r->Ticker(0.25, 100));
    r->StartCoroutine(r->Ticker(0.25, 100));
    world.Seconds(0.25);
    EXPECT_EQ(j.Count("tick"), 2u);
    r->StopCoroutine(first);
    world.Seconds(0.25);
    // Both routines ticked once, which made 2. Only the second one is left to add the third tick.
    EXPECT_EQ(j.Count("tick"), 3u);
    r->StopAllCoroutines();
    world.Seconds(1);
    EXPECT_EQ(j.Count("tick"), 3u);

    // The routine has already ended when StartCoroutine returns, so the handle tests false.
    EXPECT_FALSE(r->StartCoroutine(r->StopsItself()));
    world.Frames(2);
    EXPECT_EQ(j.Count("before"), 1u);
    EXPECT_EQ(j.Count("after"), 0u);
    EXPECT_EQ(world.app().scheduler().RunningCount(), 0u);
}

TEST(Routine, DisablingKeepsRoutinesButDeactivatingOrDestroyingEndsThem) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    r->StartCoroutine(r->Ticker(0.25, 100));
    r->SetEnabled(false);
    world.Seconds(0.5);
    // 0.5 s holds two waits of 0.25 s, so the disabled component missed none.
    EXPECT_EQ(j.Count("tick"), 2u);

    r->gameObject().SetActive(false);
    // Activating the object again doesn't bring the routine back, so it has to be started anew
    // below.
    r->gameObject().SetActive(true);
    world.Seconds(0.5);
    EXPECT_EQ(j.Count("tick"), 2u);

    r->StartCoroutine(r->Ticker(0.25, 100));
    // Destroys the component and not its object. r is dangling from here on, so the checks use
    // only the journal and the world.
    world.app().Destroy(*r);
    world.Seconds(0.5);
    EXPECT_EQ(j.Count("tick"), 2u);
    EXPECT_EQ(world.app().scheduler().RunningCount(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    r->gameObject().SetActive(false);
    // The false handle tells the caller that nothing runs, and the warning tells why.
    EXPECT_FALSE(r->StartCoroutine(r->Ticker(0.25, 1)));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "not started"));
}

TEST(Routine, AnExceptionEndsTheRoutineWithAnErrorLine) {
    Journal j;
    Runner* r = nullptr;
    TestWorld world([&](Scene& s) { r = MakeRunner(s, j); });
    r->StartCoroutine(r->Throws());
    world.Frames(2);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "routine failed"));
    // The failed routine is removed from the scheduler, so its error isn't repeated every frame.
    EXPECT_EQ(world.app().scheduler().RunningCount(), 0u);
}
