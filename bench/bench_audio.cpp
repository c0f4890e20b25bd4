// What sound, haptics and the scene animations cost on the frame's thread: making the clips
// at start-up, a tap's sound and buzz, and a frame of moving machines. Heap allocations are
// counted by replacing the global allocator, so "allocs" reads per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/anim/SequencePlayer.h"
#include "engine/app/Application.h"
#include "engine/platform/services/VibratorService.h"
#include "engine/render/Material.h"
#include "engine/testing/RecordingAudio.h"
#include "game/animation/SequencePlayer_Extentions.h"
#include "game/animation/SetTimeLine.h"
#include "game/animation/SimpleRotate.h"
#include "game/animation/TrackMovementAnimateTexture.h"
#include "game/scenes/GameScene.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptic.h"
#include "game/services/SynthesizedSounds.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

using bench_support::AllocationCounter;

// A vibrator that only counts, so the benchmark measures the game's side of a buzz.
struct CountingVibrator final : engine::VibratorService {
    std::size_t count = 0;
    void Vibrate(std::int64_t, int, bool) override { ++count; }
};

void BM_SynthesizeEquipmentTap(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::MakeEquipmentTapClip());
}
BENCHMARK(BM_SynthesizeEquipmentTap)->Unit(benchmark::kMillisecond);

void BM_SynthesizeWorldSound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::MakeWorldSoundClip());
}
BENCHMARK(BM_SynthesizeWorldSound)->Unit(benchmark::kMillisecond);

// The game scene with its sound service and haptics on recording devices that keep no lines.
struct FeedbackBench {
    FeedbackBench() {
        app = std::make_unique<engine::Application>();
        audio->keepLines = false;
        app->Provide<engine::AudioBackend>(audio);
        app->Provide<engine::VibratorService>(vibrator);
        app->scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
        app->scenes().LoadScene(0);
        app->Step(kFrame);
    }
    std::shared_ptr<engine::RecordingAudio> audio = std::make_shared<engine::RecordingAudio>();
    std::shared_ptr<CountingVibrator> vibrator = std::make_shared<CountingVibrator>();
    std::unique_ptr<engine::Application> app;
};

// The last two steps of a tap's road: a light buzz and "EquipmentTap".
void BM_TapFeedback(benchmark::State& state) {
    FeedbackBench bench;
    game::Haptic* haptic = game::Haptic::GetSingleton();
    game::AudioManager* sound = game::AudioManager::Instance();
    AllocationCounter counter(state);
    for (auto _ : state) {
        haptic->SingleLightTaptic();
        sound->Play(game::AudioManager::kEquipmentTap);
    }
}
BENCHMARK(BM_TapFeedback);

// Fifteen machines at work: each drives a looped sequence with tracks that follow it and a
// part that spins, the most the site runs at once.
struct MachinesBench {
    explicit MachinesBench(int machines) {
        app = std::make_unique<engine::Application>();
        auto loop = std::make_shared<engine::SequenceAsset>();
        engine::SequenceTrack drive;
        drive.name = "Body";
        drive.localPosition = {{0, {0, 0, 0}}, {3, {6, 0, 0}}, {6, {0, 0, 0}}};
        drive.localEulerAngles = {{0, {0, 0, 0}}, {3, {0, 180, 0}}, {6, {0, 360, 0}}};
        loop->tracks = {drive};
        app->scenes().AddScene("Machines", [&](engine::Scene& s) {
            for (int i = 0; i < machines; ++i) {
                auto& rig = s.CreateGameObject("Rig");
                auto& body = s.CreateGameObject("Body", &rig);
                auto& fan = s.CreateGameObject("Fan", &body);
                auto& player = rig.AddComponent<engine::SequencePlayer>();
                player.extrapolationMode = engine::SequenceWrapMode::Loop;
                player.SetBinding("Body", body);
                auto& timeline = rig.AddComponent<game::SetTimeLine>();
                timeline.director = &player;
                timeline.asset = loop;
                rig.AddComponent<game::SequencePlayer_Extentions>();
                auto& tracks = body.AddComponent<game::TrackMovementAnimateTexture>();
                tracks.machineTransform = &body;
                tracks.speedFactor = 0.3f;
                tracks.rotationDirection = {0, 1, 0};
                tracks.rotationFactor = 0.01f;
                tracks.trackMaterial_L = std::make_shared<engine::Material>("TrackL");
                tracks.trackMaterial_R = std::make_shared<engine::Material>("TrackR");
                auto& spin = fan.AddComponent<game::SimpleRotate>();
                spin.rotateVector = {0, 0, 360};
            }
        });
        app->scenes().LoadScene(0);
        for (int i = 0; i < 10; ++i) app->Step(kFrame);
    }
    std::unique_ptr<engine::Application> app;
};

void BM_FrameOfWorkingMachines(benchmark::State& state) {
    MachinesBench bench(static_cast<int>(state.range(0)));
    AllocationCounter counter(state);
    for (auto _ : state) bench.app->Step(kFrame);
}
BENCHMARK(BM_FrameOfWorkingMachines)->Arg(15)->ArgName("machines")->Unit(benchmark::kMicrosecond);

// The same machines held still (the tank ran dry): the sequences are held at speed 0.
void BM_FrameOfStoppedMachines(benchmark::State& state) {
    MachinesBench bench(static_cast<int>(state.range(0)));
    for (auto* speed : bench.app->FindObjectsOfType<game::SequencePlayer_Extentions>())
        speed->SetSpeed(0);
    for (auto* spin : bench.app->FindObjectsOfType<game::SimpleRotate>()) spin->SetEnabled(false);
    AllocationCounter counter(state);
    for (auto _ : state) bench.app->Step(kFrame);
}
BENCHMARK(BM_FrameOfStoppedMachines)->Arg(15)->ArgName("machines")->Unit(benchmark::kMicrosecond);

}  // namespace
