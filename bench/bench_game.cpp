// What the game costs on the frame's thread: a whole frame of the game scene, the catch-up
// after time away, a tap and a purchase with their saves, and loading a damaged save (from
// memory and from the file on disk).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingServices.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/LevelScale.h"
#include "game/scenes/GameScene.h"
#include "game/time/TimeOutGame.h"
#include "support/BenchApplication.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene with every mine bought and every piece at level 10, on an in-memory store
// (or a real one), with recording device services.
class GameBench {
public:
    explicit GameBench(bool sqlite = false) {
        if (sqlite) folder.emplace("mining-bench-game");
        app = bench_support::MakeBenchApplication(
            bench_support::BenchServices(clock, folder ? folder->path / "save.db" : ""));
        app->scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
        app->scenes().LoadScene(0);
        for (int i = 0; i < 64; ++i) Frame();

        money = app->FindObjectOfType<game::Currency>();
        money->Add(engine::BigInteger::Pow(10, 40));
        for (game::BuyableObject* object : app->FindObjectsOfType<game::BuyableObject>()) {
            if (auto* piece = dynamic_cast<game::Equipment*>(object)) {
                for (int level = 0; level < 10; ++level) piece->Upgrade(false);
                equipment.push_back(piece);
            } else {
                object->Upgrade(false);
            }
        }
        fuel = game::FuelSystem::Instance();
        for (int i = 0; i < 20; ++i) fuel->Upgrade(false);
        // A tank that never runs dry here, so every second takes the ordinary burn path.
        fuel->fuel = engine::BigInteger::Pow(10, 60);
        app->log().Clear();
    }

    void Frame() {
        clock->AdvanceSeconds(kFrame);
        app->Step(kFrame);
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::optional<bench_support::ScratchFolder> folder;
    std::unique_ptr<engine::Application> app;
    game::Currency* money = nullptr;
    game::FuelSystem* fuel = nullptr;
    std::vector<game::Equipment*> equipment;
};

// Steady play: most frames only run the per-frame calls; one in sixty also runs the
// per-second work (fuel burn, events, clock write), which the average includes.
void BM_GameScene_WholeFrame(benchmark::State& state) {
    GameBench bench;
    for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_GameScene_WholeFrame)->Unit(benchmark::kMicrosecond);

// One second of play at 60 frames a second: exactly one run of the per-second work (fuel
// burnt and paid, events counted and saved, the clock written) plus 60 frames.
void BM_GameScene_OneSecondOfFrames(benchmark::State& state) {
    GameBench bench;
    for (auto _ : state)
        for (int i = 0; i < 60; ++i) bench.Frame();
}
BENCHMARK(BM_GameScene_OneSecondOfFrames)->Unit(benchmark::kMicrosecond);

// The offline report after this many seconds away: the fuel system and every timed event
// catch up in one step, whatever the time away.
void BM_CatchUpAfterTimeAway(benchmark::State& state) {
    GameBench bench;
    const std::int64_t away = state.range(0);
    for (auto _ : state) {
        game::TimeOutGame::onTimeOutGame().Invoke(away);
    }
}
BENCHMARK(BM_CatchUpAfterTimeAway)
    ->Arg(1)
    ->Arg(86'400)
    ->Arg(10LL * 365 * 86'400)
    ->ArgName("seconds")
    ->Unit(benchmark::kMicrosecond);

// One tap: the piece's profit added to money, which saves and announces.
void BM_TapMakeProfitAndSave(benchmark::State& state) {
    GameBench bench(state.range(0) == 1);
    game::Equipment* piece = bench.equipment.back();
    for (auto _ : state) piece->MakeProfit();
}
BENCHMARK(BM_TapMakeProfitAndSave)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("sqlite")
    ->Unit(benchmark::kMicrosecond);

// One purchase: an upgrade from level 10 paid in money, which saves the money and the level
// (one save transaction) and announces price, profit, level and the tank status.
void BM_PurchaseAndSave(benchmark::State& state) {
    GameBench bench(state.range(0) == 1);
    game::Equipment* piece = bench.equipment.back();
    for (auto _ : state) {
        piece->level = 10;  // the same price every time
        if (!piece->Upgrade(false)) state.SkipWithError("the purchase was refused");
    }
}
BENCHMARK(BM_PurchaseAndSave)->Arg(0)->Arg(1)->ArgName("sqlite")->Unit(benchmark::kMicrosecond);

// Starting the game on a save whose every level (each piece's and the tank's) is the given
// one: creation, the first frame and the end-of-frame announcement of every price. A stored
// 2^31 - 1 reads as the level cap instead of a power with two billion digits.
void BM_LoadSceneWithStoredLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto store = std::make_shared<engine::MemorySaveStore>();
    for (const auto& mine : game::scenes::GameSiteRecords().mines) {
        store->SetString(mine.name + "_Purchased", "TRUE");
        for (const auto& row : mine.equipment) store->SetInt(row.name + "_LVL", level);
    }
    store->SetInt(game::FuelSystem::kLevelKey, level);
    for (auto _ : state) {
        engine::ApplicationServices services;
        services.clock = std::make_shared<engine::FakeClock>();
        services.store = store;
        services.randomSeed = 7;
        engine::Application app(services);
        app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
        app.scenes().LoadScene(0);
        app.Step(kFrame);
    }
}
BENCHMARK(BM_LoadSceneWithStoredLevel)
    ->Arg(10)
    ->Arg(game::kLevelCap)
    ->Arg(2'147'483'647)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond);

// The same start from the save file on disk, as the player gets it: opening the file, the
// creation, the first frame (which saves the first second of fuel) and closing the file again
// (without its backup at quit).
void BM_LoadSaveFileWithStoredLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "mining-bench-load";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "save.db";
    const engine::SqliteSaveStoreOptions options{.backupsKept = 0};
    {
        engine::Log log;
        engine::SqliteSaveStore store(file, log, options);
        for (const auto& mine : game::scenes::GameSiteRecords().mines) {
            store.SetString(mine.name + "_Purchased", "TRUE");
            for (const auto& row : mine.equipment) store.SetInt(row.name + "_LVL", level);
        }
        store.SetInt(game::FuelSystem::kLevelKey, level);
    }
    for (auto _ : state) {
        engine::ApplicationServices services;
        services.clock = std::make_shared<engine::FakeClock>();
        services.makeStore = [&](engine::Log& log) {
            return std::make_shared<engine::SqliteSaveStore>(file, log, options);
        };
        services.randomSeed = 7;
        engine::Application app(services);
        app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
        app.scenes().LoadScene(0);
        app.Step(kFrame);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSaveFileWithStoredLevel)
    ->Arg(10)
    ->Arg(2'147'483'647)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond);

}  // namespace
