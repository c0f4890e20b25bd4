// The interface's cost per frame: building the overlay batch of the game's steady overlay (a
// money counter and twenty flying profit messages), and whether it allocates.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/world/ProfitMessageText.h"
#include "game/world/TapProfitMessage.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The overlay as the game scene holds it on an upright phone: a money panel at the top (a
// rounded slate panel, a coin, the long amount in bold) and twenty profit messages in flight,
// slowed down so they are all still flying however long the benchmark runs.
class OverlayBench {
public:
    OverlayBench() {
        app.scenes().AddScene("Overlay", [this](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();

            engine::GameObject& panel = s.CreateGameObject("MoneyPanel", &overlay);
            Place(panel, {0.5f, 1}, {0, -110}, {900, 160});
            auto& back = panel.AddComponent<engine::Image>();
            back.color = {0.16f, 0.2f, 0.25f, 0.9f};
            back.cornerRadius = 28;
            engine::GameObject& coin = s.CreateGameObject("Coin", &panel);
            Place(coin, {0, 0.5f}, {90, 0}, {96, 96}).pivot = {0.5f, 0.5f};
            auto& coinImage = coin.AddComponent<engine::Image>();
            coinImage.color = {1, 0.8f, 0.2f, 1};
            coinImage.cornerRadius = 48;
            engine::GameObject& amount = s.CreateGameObject("Amount", &panel);
            Place(amount, {0.5f, 0.5f}, {60, 0}, {700, 120});
            money = &amount.AddComponent<engine::Text>();
            money->bold = true;
            money->fontSize = 72;
            money->alignment = engine::TextAnchor::MiddleRight;
            money->SetText("1,234,567,890,123");

            messages = &game::AddProfitMessages(s, overlay, "ProfitMessages").pool;
            messages->profitTextPoolSize = 20;
            messages->speed = 1e-5f;
            messages->finalPositionOffset = {-0.1f, 0.1f};
            messages->finalPositionOffsetTwo = {0.1f, 0.2f};
        });
        app.scenes().LoadScene(0);
        drawing = app.renderSystems().Add(engine::phase::kOverlay,
                                          [this] { engine::Overlay::Of(app).Build(); });
        app.Step(kFrame);
        for (int i = 0; i < 20; ++i)
            messages->ShowMessage("$ " + std::to_string(1000 + 37 * i), {100.0f + 40 * i, 900},
                                  {1, 1, 1, 1});
        for (int i = 0; i < 3; ++i) app.Step(kFrame);
    }

    engine::Application app;
    engine::PhaseList::Registration drawing;
    engine::Text* money = nullptr;
    game::TapProfitMessage* messages = nullptr;
};

// Counts the allocations of the timed loop and reports them per iteration.
template <class Body>
void Measure(benchmark::State& state, const engine::OverlayBatch& batch, Body body) {
    const std::size_t before = bench_support::Allocations();
    for (auto _ : state) body();
    const std::size_t made = bench_support::Allocations() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
    state.counters["runs"] = static_cast<double>(batch.runs.size());
    state.SetLabel(made == 0 ? "allocates nothing" : "ALLOCATES");
}

// The overlay batch of a steady frame, built again.
void BM_OverlayBatch_SteadyFrame(benchmark::State& state) {
    OverlayBench bench;
    engine::Overlay& overlay = engine::Overlay::Of(bench.app);
    Measure(state, overlay.batch(), [&] { benchmark::DoNotOptimize(overlay.Build()); });
}
BENCHMARK(BM_OverlayBatch_SteadyFrame)->Unit(benchmark::kMicrosecond);

// A whole frame around it: the twenty flights move and fade their texts (routines at the end
// of the frame), then the batch is built.
void BM_Frame_MoneyCounterAnd20FlyingMessages(benchmark::State& state) {
    OverlayBench bench;
    Measure(state, engine::Overlay::Of(bench.app).batch(), [&] { bench.app.Step(kFrame); });
}
BENCHMARK(BM_Frame_MoneyCounterAnd20FlyingMessages)->Unit(benchmark::kMicrosecond);

// The money counter changing every frame (the worst case: it changes once a second while the
// tank burns): its glyphs are laid out again, from glyphs already in the atlas.
void BM_OverlayBatch_MoneyTextChangesEveryFrame(benchmark::State& state) {
    OverlayBench bench;
    engine::Overlay& overlay = engine::Overlay::Of(bench.app);
    const char* amounts[] = {"1,234,567,890,123", "1,234,567,890,124"};
    int frame = 0;
    Measure(state, overlay.batch(), [&] {
        bench.money->SetText(amounts[++frame & 1]);
        benchmark::DoNotOptimize(overlay.Build());
    });
}
BENCHMARK(BM_OverlayBatch_MoneyTextChangesEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
