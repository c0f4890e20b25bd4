// The world you tap: one tap from the pointer's release to the money saved, on SQLite.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventQueue.h"
#include "engine/input/PointerSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingServices.h"
#include "engine/testing/RecordingVibrator.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/scenes/SiteInteraction.h"
#include "support/BenchApplication.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The playable scene on a real save file with the first mine and its excavator bought, the
// pointer fed as the browser feeds it.
class WorldBench {
public:
    WorldBench() {
        app = bench_support::MakeBenchApplication(
            bench_support::BenchServices(clock, folder.path / "save.db"));
        app->Provide<engine::VibratorService>(vibrator);
        app->scenes().AddScene("Game", [](engine::Scene& s) {
            engine::Screen::SetSize(1280, 720);
            game::scenes::BuildPlayableGameScene(s);
        });
        app->scenes().LoadScene(0);
        engine::InstallPointerSystems(*app);
        engine::Input::Of(*app).SetPointerSource(pointer);
        for (int i = 0; i < 64; ++i) Frame();
        money = app->FindObjectOfType<game::Currency>();
        for (game::BuyableObject* b : app->FindObjectsOfType<game::BuyableObject>())
            if (b->gameObject().name() == "Mine1_Quarry" ||
                b->gameObject().name() == "Mine1_Excavator")
                b->Upgrade(false);
        for (auto* piece : app->FindObjectsOfType<game::Equipment>())
            if (piece->gameObject().name() == "Mine1_Excavator") machine = piece;
        for (int i = 0; i < 10; ++i) Frame();
        // Anchor the camera first, so the machine stays where the finger is.
        Tap();
        for (int i = 0; i < 300; ++i) Frame();
        vibrator->Clear();
    }

    engine::Vector2 MachinePoint() const {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(
            machine->transform().TransformPoint({0, 1.6f, 0}));
        return {p.x, p.y};
    }
    void Tap() {
        pointer->Press(MachinePoint());
        Frame();
        pointer->Release(MachinePoint());
        Frame();
    }
    void Frame() {
        clock->AdvanceSeconds(kFrame);
        app->Step(kFrame);
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::shared_ptr<engine::RecordingVibrator> vibrator =
        std::make_shared<engine::RecordingVibrator>();
    std::shared_ptr<engine::PointerEventQueue> pointer =
        std::make_shared<engine::PointerEventQueue>();
    bench_support::ScratchFolder folder{"mining-bench-world"};
    std::unique_ptr<engine::Application> app;
    game::Currency* money = nullptr;
    game::Equipment* machine = nullptr;
};

// The frame that sees the release: the click, the pay saved in one SQLite commit, the
// message, the haptic and the sound, and the rest of that frame. Compare with the idle frame.
void BM_Tap_ReleaseToMoneySaved(benchmark::State& state) {
    WorldBench bench;
    std::int64_t taps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.pointer->Press(bench.MachinePoint());
        bench.Frame();
        bench.pointer->Release(bench.MachinePoint());
        state.ResumeTiming();
        bench.Frame();
        ++taps;
    }
    // Money also moves by the tank's seconds and the tax: count the taps by their buzz.
    if (static_cast<std::int64_t>(bench.vibrator->vibrations.size()) != taps)
        state.SkipWithError("a release paid no tap");
}
BENCHMARK(BM_Tap_ReleaseToMoneySaved)->Unit(benchmark::kMicrosecond);

// The road of the tap alone: the machine's trigger told of the click, through the pay saved
// in one SQLite commit, the message, the camera, the haptic and the sound.
void BM_Tap_ClickToMoneySaved(benchmark::State& state) {
    WorldBench bench;
    auto* trigger = bench.machine->gameObject().GetComponent<engine::EventTrigger>();
    engine::PointerEventData data;
    data.position = bench.MachinePoint();
    std::int64_t taps = 0;
    for (auto _ : state) {
        trigger->OnPointerClick(data);
        ++taps;
    }
    if (static_cast<std::int64_t>(bench.vibrator->vibrations.size()) != taps)
        state.SkipWithError("a click paid no tap");
}
BENCHMARK(BM_Tap_ClickToMoneySaved)->Unit(benchmark::kMicrosecond);

// A frame of the same scene with the finger up.
void BM_Tap_IdleFrame(benchmark::State& state) {
    WorldBench bench;
    for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_Tap_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
