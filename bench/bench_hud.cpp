// The HUD and an open shop sheet on the upright phone the game is designed for (390 x 844 CSS
// pixels at a ratio of 3): a steady frame, a frame while the shop's list scrolls, and the
// layout pass of the whole overlay, with the heap allocations each makes. Targets: no
// allocation in a steady or a scrolling frame, and no layout pass unless something changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/ScrollView.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"
#include "game/ui/ShopPages.h"
#include "game/ui/windows/UIWindow.h"
#include "support/AllocationCounter.h"
#include "support/BenchApplication.h"
#include "support/RecordedDrawing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HudBench {
public:
    explicit HudBench(int width = 1170, int height = 2532, float ratio = 3) {
        app = bench_support::MakeBenchApplication(bench_support::BenchServices(clock));
        engine::Screen::SetSize(width, height);
        engine::Screen::SetPixelRatio(ratio);
        drawing = std::make_unique<bench_support::RecordedDrawing>(*app);
        engine::InstallPointerSystems(*app);
        app->scenes().AddScene(game::scenes::kGameSceneName, [this](engine::Scene& s) {
            handles = game::scenes::BuildPlayableGameScene(s);
        });
        app->scenes().LoadScene(0);
        Frame();
        app->FindObjectOfType<game::Currency>()->Add(engine::BigInteger::Pow(10, 40));
        for (game::BuyableObject* object : app->FindObjectsOfType<game::BuyableObject>())
            object->Upgrade(false);
        game::FuelSystem::Instance()->fuel = engine::BigInteger::Pow(10, 60);
        handles.interaction.hud.shop->Show();
        for (int i = 0; i < 120; ++i) Frame();
        handles.interaction.hud.shopPages->Show(0);
        for (int i = 0; i < 30; ++i) Frame();
        for (engine::ScrollView* view : app->FindObjectsOfType<engine::ScrollView>())
            if (view->gameObject().activeInHierarchy()) list = view;
        canvas = handles.interaction.overlay.overlay->GetComponent<engine::Canvas>();
        app->log().Clear();
    }

    void Frame() {
        clock->AdvanceSeconds(kFrame);
        app->Step(kFrame);
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<bench_support::RecordedDrawing> drawing;
    game::scenes::PlayableHandles handles;
    engine::ScrollView* list = nullptr;
    engine::Canvas* canvas = nullptr;
};

void Report(benchmark::State& state, const HudBench& bench, std::uint64_t passesBefore) {
    state.counters["layoutPasses"] =
        benchmark::Counter(static_cast<double>(bench.canvas->layoutPasses() - passesBefore),
                           benchmark::Counter::kAvgIterations);
    state.counters["draws"] = static_cast<double>(bench.drawing->backend.DrawCalls());
}

// The shop open and still; 1,200 frames are 20 s, so the once-a-second income counts in.
void BM_Hud_ShopOpenSteadyFrame(benchmark::State& state) {
    HudBench bench;
    const std::uint64_t passes = bench.canvas->layoutPasses();
    {
        bench_support::AllocationCounter allocs(state);
        for (auto _ : state) bench.Frame();
    }
    Report(state, bench, passes);
}
BENCHMARK(BM_Hud_ShopOpenSteadyFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The shop's list moving every frame, as under a finger, up and down its whole length, on a
// small phone (360 x 640 CSS pixels at 2), where the first mine's rows are more than fit.
void BM_Hud_ShopListScrollingFrame(benchmark::State& state) {
    HudBench bench(720, 1280, 2);
    if (!bench.list || bench.list->maxOffset() <= 0) {
        state.SkipWithError("the shop's first page does not scroll on this screen");
        return;
    }
    const float end = bench.list->maxOffset();
    float at = 0, step = end / 60;
    const std::uint64_t passes = bench.canvas->layoutPasses();
    {
        bench_support::AllocationCounter allocs(state);
        for (auto _ : state) {
            at += step;
            if (at > end || at < 0) step = -step;
            bench.list->ScrollTo(at);
            bench.Frame();
        }
    }
    Report(state, bench, passes);
}
BENCHMARK(BM_Hud_ShopListScrollingFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Laying the whole overlay out again (the HUD, the four sheets, the open shop's rows), as a
// rotated phone or a changed text asks for.
void BM_Hud_LayoutPass(benchmark::State& state) {
    HudBench bench;
    bench_support::AllocationCounter allocs(state);
    for (auto _ : state) {
        bench.canvas->MarkLayoutDirty();
        bench.canvas->UpdateLayout();
    }
}
BENCHMARK(BM_Hud_LayoutPass)->Iterations(300)->Unit(benchmark::kMicrosecond);

// What a frame pays for the layout when nothing changed: the check alone.
void BM_Hud_LayoutCheck(benchmark::State& state) {
    HudBench bench;
    bench_support::AllocationCounter allocs(state);
    for (auto _ : state) bench.canvas->UpdateLayout();
}
BENCHMARK(BM_Hud_LayoutCheck)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
