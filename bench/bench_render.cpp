// What drawing the site costs on the frame's thread, on the recording backend: a whole frame
// of the game scene with its world drawn, the renderer's part of it, the draw calls it makes
// with every machine and camp bought, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/testing/RecordingServices.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteScene.h"
#include "game/world/SiteLayout.h"
#include "support/AllocationCounter.h"
#include "support/BenchApplication.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene with its world, every mine and machine bought, a tank that never runs dry,
// drawn by a renderer on the recording backend in the frame's rendering phase.
class SiteBench {
public:
    SiteBench() {
        app = bench_support::MakeBenchApplication(bench_support::BenchServices(clock));
        engine::Screen::SetSize(1280, 720);
        renderer = std::make_unique<engine::Renderer>(backend);
        renderer->WarmUp();
        drawing = app->renderSystems().Add(engine::phase::kWorld, [this] { renderer->Render(); });
        app->scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameSceneWithSite);
        app->scenes().LoadScene(0);
        Frame();
        app->FindObjectOfType<game::Currency>()->Add(engine::BigInteger::Pow(10, 40));
        for (game::BuyableObject* object : app->FindObjectsOfType<game::BuyableObject>())
            object->Upgrade(false);
        game::FuelSystem::Instance()->fuel = engine::BigInteger::Pow(10, 60);
        // Past the first second's work and the lists' growth: a steady frame from here.
        for (int i = 0; i < 120; ++i) Frame();
        app->log().Clear();
    }

    void Frame() {
        clock->AdvanceSeconds(kFrame);
        app->Step(kFrame);
    }

    // Moves the camera rig to the mine from 0.
    void LookAtMine(std::size_t index) {
        for (engine::GameObject* root : app->scenes().GetActiveScene()->GetRootGameObjects())
            if (root->name() == game::kCameraRigName)
                root->transform().SetPosition(game::MinePosition(index));
    }

    // The camera far back over the middle of the site, with the fog and the far plane out of
    // the way, so every machine and camp is in view.
    void ShowWholeSite() {
        LookAtMine(2);
        engine::Camera* camera = engine::Camera::main();
        camera->farClipPlane = 2000;
        camera->transform().SetLocalPosition({0, 60, -110});
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<engine::Application> app;
    engine::RecordingRenderBackend backend;
    std::unique_ptr<engine::Renderer> renderer;
    engine::PhaseList::Registration drawing;
};

// A whole frame: the economy's per-frame work and the world drawn. Target: 1 ms.
void BM_Site_WholeFrameWithWorld(benchmark::State& state) {
    SiteBench bench;
    for (auto _ : state) bench.Frame();
    const engine::RenderStats& s = bench.renderer->LastFrame();
    state.counters["renderers"] = s.renderers;
    state.counters["instances"] = s.instances;
    state.counters["drawCalls"] = static_cast<double>(bench.backend.DrawCalls());
}
BENCHMARK(BM_Site_WholeFrameWithWorld)->Unit(benchmark::kMicrosecond);

// The renderer alone: gathering, culling, sorting and batching, recorded.
void BM_Site_RenderOnly(benchmark::State& state) {
    SiteBench bench;
    for (auto _ : state) bench.renderer->Render();
}
BENCHMARK(BM_Site_RenderOnly)->Unit(benchmark::kMicrosecond);

// Draw calls and state changes per frame with all fifteen machines and five camps bought,
// the camera over each mine in turn. Target: at most 150 draw calls.
void BM_Site_DrawCallsPerFrame(benchmark::State& state) {
    SiteBench bench;
    const auto mine = static_cast<std::size_t>(state.range(0));
    bench.LookAtMine(mine);
    for (auto _ : state) bench.renderer->Render();
    state.counters["drawCalls"] = static_cast<double>(bench.backend.DrawCalls());
    state.counters["stateChanges"] = static_cast<double>(bench.backend.StateChanges());
    state.counters["instances"] = bench.renderer->LastFrame().instances;
    state.counters["culled"] = bench.renderer->LastFrame().culled;
}
BENCHMARK(BM_Site_DrawCallsPerFrame)->DenseRange(0, 4)->ArgName("mine");

// Heap allocations of one steady frame, world drawn. Target: 0.
void BM_Site_AllocationsPerFrame(benchmark::State& state) {
    SiteBench bench;
    std::size_t total = 0;
    std::size_t frames = 0;
    std::size_t framesThatAllocate = 0;
    for (auto _ : state) {
        const std::size_t before = bench_support::Allocations();
        bench.Frame();
        const std::size_t made = bench_support::Allocations() - before;
        total += made;
        framesThatAllocate += made > 0;
        ++frames;
    }
    // The economy's once-a-second work (its saves and texts) is what allocates, if anything.
    state.counters["allocationsPerFrame"] =
        frames ? static_cast<double>(total) / static_cast<double>(frames) : 0;
    state.counters["framesThatAllocate"] =
        frames ? static_cast<double>(framesThatAllocate) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_Site_AllocationsPerFrame)->Unit(benchmark::kMicrosecond);

// The renderer's share of them: none once its lists have grown.
void BM_Site_RenderAllocations(benchmark::State& state) {
    SiteBench bench;
    std::size_t total = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::size_t before = bench_support::Allocations();
        bench.renderer->Render();
        total += bench_support::Allocations() - before;
        ++frames;
    }
    state.counters["allocationsPerRender"] =
        frames ? static_cast<double>(total) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_Site_RenderAllocations)->Unit(benchmark::kMicrosecond);

// Every machine and camp in view at once (the camera pulled far back): the draw calls do not
// grow with the number of machines, only with the kinds of mesh and texture.
void BM_Site_DrawCallsWholeSiteInView(benchmark::State& state) {
    SiteBench bench;
    bench.ShowWholeSite();
    for (auto _ : state) bench.renderer->Render();
    state.counters["drawCalls"] = static_cast<double>(bench.backend.DrawCalls());
    state.counters["instances"] = bench.renderer->LastFrame().instances;
    state.counters["culled"] = bench.renderer->LastFrame().culled;
}
BENCHMARK(BM_Site_DrawCallsWholeSiteInView)->Unit(benchmark::kMicrosecond);

}  // namespace
