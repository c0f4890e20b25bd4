// The playable game scene as a player's program runs it: every mine and machine bought, a tank
// that never runs dry, the pointer systems installed, the world and the interface drawn on the
// recording renderer at 1600 x 900. A steady frame (with the once-a-second saves averaged in)
// and a purchase late in a long game.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/ui/Overlay.h"
#include "game/camera/MoveCameraAtPoint.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"
#include "game/scenes/SiteWorld.h"
#include "support/AllocationCounter.h"
#include "support/BenchApplication.h"
#include "support/RecordedDrawing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class PlayableBench {
public:
    PlayableBench() {
        app = bench_support::MakeBenchApplication(bench_support::BenchServices(clock));
        engine::Screen::SetSize(1600, 900);
        drawing = std::make_unique<bench_support::RecordedDrawing>(*app);
        engine::InstallPointerSystems(*app);
        app->scenes().AddScene(game::scenes::kGameSceneName, [this](engine::Scene& s) {
            handles = game::scenes::BuildPlayableGameScene(s);
        });
        app->scenes().LoadScene(0);
        Frame();
        money = handles.game.money;
        money->Add(engine::BigInteger::Pow(10, 400));
        for (const game::scenes::MineHandles& mine : handles.game.mines) {
            mine.mine->Upgrade(false);
            for (game::Equipment* piece : mine.equipment) {
                piece->Upgrade(false);
                equipment.push_back(piece);
            }
        }
        // Each first purchase flew the camera on; the frame measured is over the first mine.
        handles.interaction.flights->Stop();
        game::PlaceCameraOverMine(handles.site, 0);
        handles.game.fuel->fuel = engine::BigInteger::Pow(10, 60);
        // Past the purchases' pops and the first seconds' growth of every list.
        for (int i = 0; i < 180; ++i) Frame();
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
    game::Currency* money = nullptr;
    std::vector<game::Equipment*> equipment;
};

// A steady frame of the whole bought site. Targets: no heap allocation, at most 150 draws.
// 1,200 frames are 20 s of game time, so the once-a-second saves count in the average.
void BM_PlayableScene_SteadyFrame(benchmark::State& state) {
    PlayableBench bench;
    const std::size_t before = bench_support::Allocations();
    for (auto _ : state) bench.Frame();
    const std::size_t made = bench_support::Allocations() - before;
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["draws"] = static_cast<double>(bench.drawing->backend.DrawCalls());
}
BENCHMARK(BM_PlayableScene_SteadyFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// One more level of a machine, paid in money and saved, after `before` purchases this game.
void PurchaseAfter(benchmark::State& state, int before) {
    PlayableBench bench;
    for (int i = 0; i < before; ++i) bench.equipment[i % bench.equipment.size()]->Upgrade(false);
    bench.Frame();
    game::Equipment* piece = bench.equipment.front();
    for (auto _ : state)
        if (!piece->Upgrade(false)) state.SkipWithError("the purchase was refused");
}

// The first purchases of a game, and the same purchase 500 and 2,000 purchases later: a long
// game must not make a purchase dearer.
void BM_PlayableScene_PurchaseAfter0(benchmark::State& state) {
    PurchaseAfter(state, 0);
}
void BM_PlayableScene_PurchaseAfter500(benchmark::State& state) {
    PurchaseAfter(state, 500);
}
void BM_PlayableScene_PurchaseAfter2000(benchmark::State& state) {
    PurchaseAfter(state, 2000);
}
BENCHMARK(BM_PlayableScene_PurchaseAfter0)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayableScene_PurchaseAfter500)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayableScene_PurchaseAfter2000)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
