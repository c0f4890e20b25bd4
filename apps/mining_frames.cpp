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

#include "engine/app/Application.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/testing/RecordingServices.h"
#include "engine/ui/Overlay.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SiteInteraction.h"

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

    auto clock = std::make_shared<engine::FakeClock>();
    engine::ApplicationServices services;
    services.clock = clock;
    services.randomSeed = 7;
    engine::Application app(services);
    app.Provide<engine::AnalyticsService>(std::make_shared<engine::RecordingAnalytics>());
    app.Provide<engine::AppEventsService>(std::make_shared<engine::RecordingAppEvents>());
    app.Provide<engine::LocalNotificationService>(
        std::make_shared<engine::RecordingNotifications>());
    engine::Screen::SetSize(1600, 900);
    engine::RecordingRenderBackend backend;
    engine::Renderer renderer(backend);
    renderer.WarmUp();
    auto world = app.renderSystems().Add(engine::phase::kWorld, [&renderer] {
        renderer.BeginFrame();
        renderer.RenderWorld();
    });
    auto overlay = app.renderSystems().Add(engine::phase::kOverlay, [&renderer, &app] {
        renderer.RenderOverlay(engine::Overlay::Of(app).Build());
        renderer.EndFrame();
    });
    app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildPlayableGameScene);
    const double loadBegan = NowMicroseconds();
    app.scenes().LoadScene(0);
    const double loaded = NowMicroseconds() - loadBegan;

    const auto step = [&] {
        clock->AdvanceSeconds(kFrame);
        app.Step(kFrame);
    };
    const double firstBegan = NowMicroseconds();
    step();
    const double firstFrame = NowMicroseconds() - firstBegan;
    if (auto* money = app.FindObjectOfType<game::Currency>())
        money->Add(engine::BigInteger::Pow(10, 40));
    for (game::BuyableObject* object : app.FindObjectsOfType<game::BuyableObject>())
        object->Upgrade(false);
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
    const engine::RenderStats& s = renderer.LastFrame();
    std::printf("scene loaded in %.1f ms, first frame %.1f ms\n", loaded / 1000, firstFrame / 1000);
    std::printf(
        "frames %d: mean %.1f us, median %.1f us, fastest %.1f us, slowest %.1f us "
        "(renderers %u, world draw calls %u, overlay runs %u)\n",
        frames, total / frames, spent[spent.size() / 2], spent.front(), spent.back(), s.renderers,
        s.batches, s.overlayRuns);
    app.Quit();
    return 0;
}
