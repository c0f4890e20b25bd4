// The cost of the sliding windows and their shines: a window arriving (which restarts every
// visible registered shine), and a frame with a window sliding and shines fading.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/windows/ColorShine.h"
#include "game/ui/windows/UIWindow.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An overlay with one window and `shineCount` registered highlights on its panel. Slow
// enough settings keep the slide and the fades going however long a benchmark runs.
class WindowsBench {
public:
    explicit WindowsBench(int shineCount) {
        app.scenes().AddScene("Windows", [this, shineCount](engine::Scene& s) {
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            engine::GameObject& panel = s.CreateGameObject("Panel", &overlay);
            auto& rect = panel.AddComponent<engine::RectTransform>();
            for (int i = 0; i < shineCount; ++i) {
                engine::GameObject& object = s.CreateGameObject("Highlight", &panel);
                object.AddComponent<engine::RectTransform>();
                auto& image = object.AddComponent<engine::Image>();
                auto& shine = object.AddComponent<game::ColorShine>();
                shine.graphic = &image;
                shine.shineColor = {1, 1, 0, 1};
                shines.push_back(&shine);
            }
            window = &s.CreateGameObject("Windows").AddComponent<game::UIWindow>();
            window->menuRectTransform = &rect;
            window->hidePosition = {0, -1e6f};
            window->minDistance = 0;
        });
        app.scenes().LoadScene(0);
        app.Step(kFrame);
    }

    engine::Application app;
    std::vector<game::ColorShine*> shines;
    game::UIWindow* window = nullptr;
};

void CountAllocations(benchmark::State& state, std::size_t before) {
    const std::size_t made = bench_support::Allocations() - before;
    state.counters["allocs_per_iteration"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
}

// A window arriving at once (its panel already in place): ShineAll restarts every shine, each
// a new routine.
void BM_WindowArrival_ShinesAll(benchmark::State& state) {
    WindowsBench bench(static_cast<int>(state.range(0)));
    bench.window->showPosition = {0, -1e6f};
    const std::size_t before = bench_support::Allocations();
    for (auto _ : state) bench.window->Show();
    CountAllocations(state, before);
}
BENCHMARK(BM_WindowArrival_ShinesAll)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// A steady frame while the window slides in and its highlights fade: one easing step and
// one fade step per highlight, at the end of the frame.
void BM_Frame_WindowSlidingAndShinesFading(benchmark::State& state) {
    WindowsBench bench(static_cast<int>(state.range(0)));
    bench.window->moveSpeed = 1e-6f;
    bench.window->Show();
    for (game::ColorShine* shine : bench.shines) {
        shine->shineSpeed = 1e-9f;
        shine->Shine();
    }
    bench.app.Step(kFrame);
    const std::size_t before = bench_support::Allocations();
    for (auto _ : state) bench.app.Step(kFrame);
    CountAllocations(state, before);
    state.SetLabel(bench.window->IsShowed() || !bench.shines.front()->shineNow ? "ENDED EARLY"
                                                                               : "sliding");
}
BENCHMARK(BM_Frame_WindowSlidingAndShinesFading)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
