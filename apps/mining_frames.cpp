// What a frame of the playable game costs the CPU, the same program natively and as wasm under
// node, so the two can be set side by side:
//
//   mining_frames [--bench-frames N]      (default 600)
//
// The playable game scene at 1600 x 900, every mine and machine bought and a tank that never
// runs dry, the world and the overlay drawn through the render phases onto the recording
// backend (no GPU on either side), then N frames of 1/60 s as fast as they run. Prints how
// long loading the scene and its first frame took, and the mean, median, fastest and slowest
// of the N frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameBoot.h"
#include "apps/SceneLookups.h"
#include "engine/app/Application.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/render/Screen.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingAudio.h"
#include "engine/testing/RecordingLinkOpener.h"
#include "engine/testing/RecordingRenderBackend.h"
#include "engine/testing/RecordingServices.h"
#include "engine/testing/RecordingVibrator.h"
#include "game/economy/FuelSystem.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double NowMicroseconds() {
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

// A count of frames, 1 to 1,000,000; 0 when the text is not one.
int ParseFrames(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000000) return 0;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bench-frames") == 0 && i + 1 < argc) {
            frames = ParseFrames(argv[++i]);
            if (frames == 0) {
                std::fprintf(stderr, "mining_frames: --bench-frames takes 1 to 1000000\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: mining_frames [--bench-frames N]\n");
            return 2;
        }
    }

    // A fixed date and a fixed seed: the same frames every run. The device services record,
    // the renderer writes down instead of drawing: no device, no GPU, on either side.
    apps::BootSettings settings;
    settings.deviceClock = std::make_shared<engine::FakeClock>();
    settings.clock = apps::GameClock::Played;
    settings.randomSeed = 7;
    settings.echoLog = false;
    apps::GameBoot boot(std::move(settings));
    engine::Application& app = boot.app();
    engine::Screen::SetSize(1600, 900);
    engine::RecordingRenderBackend backend;
    apps::GamePlatform platform;
    platform.renderBackend = &backend;
    platform.first = apps::FirstScene::Game;
    apps::DeviceServices& services = platform.services;
    services.analytics = std::make_shared<engine::RecordingAnalytics>();
    services.appEvents = std::make_shared<engine::RecordingAppEvents>();
    services.notifications = std::make_shared<engine::RecordingNotifications>();
    services.linkOpener = std::make_shared<engine::RecordingLinkOpener>();
    services.localization = std::make_shared<engine::TableLocalization>("");
    services.vibrator = std::make_shared<engine::RecordingVibrator>();
    services.openAudio = [](engine::Log&) {
        auto audio = std::make_shared<engine::RecordingAudio>();
        audio->keepLines = false;  // millions of frames neither allocate nor grow
        return audio;
    };
    const double loadBegan = NowMicroseconds();
    boot.Start(std::move(platform));
    const double loaded = NowMicroseconds() - loadBegan;

    const auto step = [&] {
        boot.playedClock()->Play(kFrame);
        app.Step(kFrame);
    };
    const double firstBegan = NowMicroseconds();
    step();
    const double firstFrame = NowMicroseconds() - firstBegan;
    apps::BuyEverything(boot.scene(), engine::BigInteger::Pow(10, 40));
    if (game::FuelSystem* fuel = game::FuelSystem::Instance())
        fuel->fuel = engine::BigInteger::Pow(10, 60);
    // Past the first second's work and the lists' growth: steady frames from here.
    for (int i = 0; i < 120; ++i) step();

    std::vector<double> spent(static_cast<std::size_t>(frames));
    const double began = NowMicroseconds();
    for (double& one : spent) {
        const double start = NowMicroseconds();
        step();
        one = NowMicroseconds() - start;
    }
    const double total = NowMicroseconds() - began;
    std::sort(spent.begin(), spent.end());
    const engine::RenderStats& s = boot.renderer()->LastFrame();
    std::printf("scene loaded in %.1f ms, first frame %.1f ms\n", loaded / 1000, firstFrame / 1000);
    std::printf(
        "frames %d: mean %.1f us, median %.1f us, fastest %.1f us, slowest %.1f us "
        "(renderers %u, world draw calls %u, overlay runs %u)\n",
        frames, total / frames, spent[spent.size() / 2], spent.front(), spent.back(), s.renderers,
        s.batches, s.overlayRuns);
    app.Quit();
    return 0;
}
