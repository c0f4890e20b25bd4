/*
 * Checks the timing of RunFrameLoop with a pacer whose clock moves by simulated work and sleep, so
 * no real time passes. The loop asks the pacer for the time, sleeps until a frame is due and runs
 * the application; the Worker component then records the frame's length and pushes the same clock
 * forward. The tests compare the recorded sleeps and frame lengths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"

namespace {

// A pacer whose time moves only by sleeping or by a frame's own work.
struct FakePacer : engine::FramePacer {
    double now = 100;
    double workPerFrame = 0;
    std::vector<double> workSchedule;  // per frame, when given
    std::size_t frame = 0;
    // Takes one entry of the schedule per call and falls back to workPerFrame once the schedule is
    // used up.
    double NextWork() { return frame < workSchedule.size() ? workSchedule[frame++] : workPerFrame; }
    std::vector<double> sleeps;
    double NowSeconds() override { return now; }
    void SleepUntil(double seconds) override {
        // Records the length asked for before the clock moves. A moment already past leaves the
        // clock alone, so time never runs backwards.
        sleeps.push_back(seconds - now);
        if (seconds > now) now = seconds;
    }
};

struct Worker : engine::Component {
    FakePacer* pacer = nullptr;
    std::vector<double> frames;
    void Update() override {
        frames.push_back(engine::Time::unscaledDeltaTime());
        pacer->now += pacer->NextWork();
    }
};

struct LoopFixture {
    engine::Application app;
    FakePacer pacer;
    Worker* worker = nullptr;
    LoopFixture() {
        app.scenes().AddScene("S", [this](engine::Scene& s) {
            worker = &s.CreateGameObject("W").AddComponent<Worker>();
        });
        app.scenes().LoadScene(0);
        // LoadScene has run the scene's builder by now, so worker is set.
        worker->pacer = &pacer;
    }
    void Run(int frames) {
        int left = frames;
        // The condition counts down as it is asked, so it must be asked once per frame for the
        // count to be right.
        engine::RunFrameLoop(app, pacer, [&] { return left-- > 0; });
    }
};

}  // namespace

TEST(FrameLoop, WithATargetFrameRateEachFrameLastsItsShare) {
    LoopFixture f;
    f.app.SetTargetFrameRate(50);
    f.pacer.workPerFrame = 0.005;
    f.Run(5);
    ASSERT_EQ(f.worker->frames.size(), 5u);
    // Starts at 1 because the first frame has no frame before it to be measured from.
    for (std::size_t i = 1; i < f.worker->frames.size(); ++i)
        EXPECT_NEAR(f.worker->frames[i], 0.02, 1e-9);
    EXPECT_NEAR(f.pacer.sleeps.back(), 0.015, 1e-9);  // the share less the frame's own work
}

TEST(FrameLoop, ALateFrameIsMadeUpByTheNextOneAndFarBehindStartsAfresh) {
    LoopFixture f;
    f.app.SetTargetFrameRate(50);
    // The third frame works 30 ms (10 ms late), the fifth stalls for a second.
    f.pacer.workSchedule = {0, 0, 0.03, 0, 1.0, 0, 0};
    f.Run(7);
    // Sleeps come before frames, 0.02 s apart. The third frame starts at 0.06 and ends at 0.09,
    // past the 0.08 due, so the fourth runs without a sleep and the fifth waits just 0.01, until
    // 0.10. The stall ends at 1.10; the sixth frame runs at once and the seventh waits a full
    // share from there.
    const std::vector<double> expected{0.02, 0.02, 0.02, 0.01, 0.02};
    ASSERT_EQ(f.pacer.sleeps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(f.pacer.sleeps[i], expected[i], 1e-9) << i;
    EXPECT_NEAR(f.worker->frames[5], 1.0, 1e-9);
}

TEST(FrameLoop, WithoutATargetItRunsFlatOutWithMeasuredFramesAndStopsOnQuit) {
    LoopFixture f;
    f.pacer.workPerFrame = 0.004;
    f.Run(3);
    EXPECT_TRUE(f.pacer.sleeps.empty());
    EXPECT_NEAR(f.worker->frames.back(), 0.004, 1e-9);
    f.app.Quit();
    f.Run(10);
    EXPECT_EQ(f.worker->frames.size(), 3u);
}
