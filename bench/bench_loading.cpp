// The loading scene: what it costs to build it and draw its frames while the game scene
// waits, on the recording render backend (the interface built into overlay batches, no GL).
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/ui/Overlay.h"
#include "game/loading/LoadingScene.h"

namespace {

// Building the loading scene and running its creation calls: the time before its first frame.
void BM_LoadingSceneBuild(benchmark::State& state) {
    for (auto _ : state) {
        engine::Application app;
        app.scenes().AddScene("Loading",
                              [](engine::Scene& s) { game::scenes::BuildLoadingScene(s, 1); });
        app.scenes().AddScene("Game", [](engine::Scene&) {});
        app.scenes().LoadScene(0);
        benchmark::DoNotOptimize(app.scenes().GetActiveScene());
    }
}
BENCHMARK(BM_LoadingSceneBuild)->Unit(benchmark::kMicrosecond);

// One steady frame of the loading scene (tip shown, game scene not yet asked for).
void BM_LoadingSceneFrame(benchmark::State& state) {
    engine::Application app;
    app.scenes().AddScene("Loading",
                          [](engine::Scene& s) { game::scenes::BuildLoadingScene(s, 1); });
    // No game scene: the load is refused and the loading scene stays, frame after frame.
    app.scenes().LoadScene(0);
    engine::Screen::SetSize(1080, 1920);
    engine::RecordingRenderBackend backend;
    engine::Renderer renderer(backend);
    for (int i = 0; i < 30; ++i) app.Step(1.0 / 60);
    for (auto _ : state) {
        app.Step(1.0 / 60);
        renderer.Render(&engine::Overlay::Of(app).Build());
    }
}
BENCHMARK(BM_LoadingSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
