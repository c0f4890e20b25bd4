// The engine's own cost per frame: dispatching per-frame calls and resuming routines.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/routine/Routine.h"

namespace {

// Measures how long one application step takes with thousands of objects in the scene. RunFrames
// builds a scene of components that count their updates and objects that each run one endless
// routine, then times repeated steps of a sixtieth of a second. The four benchmarks differ only in
// the object counts and in how long the routines wait.
struct Ticking : engine::Component {
    std::uint64_t frames = 0;
    void Update() override { ++frames; }
};

struct Looping : engine::Component {
    std::uint64_t steps = 0;
    engine::Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await engine::WaitOneFrame();
        }
    }
    engine::Routine EverySecond() {
        for (;;) {
            ++steps;
            co_await engine::WaitForSeconds(1.0);
        }
    }
    bool perFrame = true;
    // The flag is read once, here, so changing it later does not switch a routine already started.
    void Awake() override { StartCoroutine(perFrame ? EveryFrame() : EverySecond()); }
};

// components: objects with a per-frame call; routines: objects running one routine each.
void RunFrames(benchmark::State& state, int components, int routines, bool routinesEveryFrame) {
    engine::ApplicationServices services;
    services.randomSeed = 1;
    engine::Application app(services);
    app.scenes().AddScene("Bench", [&](engine::Scene& s) {
        for (int i = 0; i < components; ++i) s.CreateGameObject("T").AddComponent<Ticking>();
        // The flag must be set before Awake runs, or the routine follows the default of true.
        for (int i = 0; i < routines; ++i)
            s.CreateGameObject("R").AddComponent<Looping>().perFrame = routinesEveryFrame;
    });
    app.scenes().LoadScene(0);
    // One untimed step keeps first-frame work out of the figures.
    app.Step(1.0 / 60.0);
    for (auto _ : state) app.Step(1.0 / 60.0);
}

void BM_Frame_10kComponentsWithUpdate(benchmark::State& state) {
    RunFrames(state, 10000, 0, true);
}
void BM_Frame_10kRoutinesResumedEveryFrame(benchmark::State& state) {
    RunFrames(state, 0, 10000, true);
}
// One second is about 60 steps, so most timed steps should resume no routine and show the cost of
// waiting.
void BM_Frame_10kRoutinesWaitingSeconds(benchmark::State& state) {
    RunFrames(state, 0, 10000, false);
}
void BM_Frame_10kComponentsAnd10kRoutines(benchmark::State& state) {
    RunFrames(state, 10000, 10000, true);
}

}  // namespace

BENCHMARK(BM_Frame_10kComponentsWithUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10kRoutinesResumedEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10kRoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_10kComponentsAnd10kRoutines)->Unit(benchmark::kMicrosecond);
