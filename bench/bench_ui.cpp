// The interface's cost per frame: building the overlay batch of the game's steady overlay (a
// money counter and twenty flying profit messages), and whether it allocates; and the layout
// of a HUD and a sheet of twenty rows laid out by groups: a frame with nothing changed, a
// frame after a text changed, and a whole pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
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

// A phone held upright (390 x 844 CSS pixels at a ratio of 3, with a notch and a home
// indicator) showing the HUD and the shop sheet as the game's interface kit will build them:
// everything in a safe area, a top row of two counters, a bottom bar of three buttons, and a
// sheet that is a column of twenty rows, each an icon, a column of a name and a wrapped
// description, and a price button with its label.
class LayoutBench {
public:
    LayoutBench() {
        app.scenes().AddScene("Layout", [this](engine::Scene& s) {
            engine::Screen::SetSize(1170, 2532);
            engine::Screen::SetSafeAreaInsets({0, 0, 141, 102});
            scene = &s;
            engine::GameObject& root = s.CreateGameObject("Interface");
            canvas = &root.AddComponent<engine::Canvas>();
            engine::GameObject& safe = Object("Safe", root);
            safe.AddComponent<engine::SafeArea>();

            engine::GameObject& top = Object("Counters", safe);
            Stretch(top, {0, 1}, {1, 1}, 160);
            Group(top, engine::LayoutAxis::Horizontal, 24).padding = {24, 24, 16, 16};
            for (const char* amount : {"1,234,567,890", "4,321"}) Label(top, amount, 56, 1);

            engine::GameObject& bar = Object("Bar", safe);
            Stretch(bar, {0, 0}, {1, 0}, 150);
            Group(bar, engine::LayoutAxis::Horizontal, 18).childExpandWidth = true;
            for (const char* name : {"Shop", "Fuel", "Tax"}) Button(bar, name);

            engine::GameObject& sheet = Object("Sheet", safe);
            auto& sheetRect = *sheet.GetComponent<engine::RectTransform>();
            sheetRect.SetAnchors({0, 0}, {1, 1});
            sheetRect.sizeDelta = {-32, -340};
            auto& column = Group(sheet, engine::LayoutAxis::Vertical, 18);
            column.padding = {24, 24, 24, 24};
            sheet.AddComponent<engine::Image>().color = {0.16f, 0.2f, 0.25f, 0.92f};
            for (int i = 0; i < 20; ++i) {
                engine::GameObject& row = Object("Row", sheet);
                Group(row, engine::LayoutAxis::Horizontal, 16).childAlignment =
                    engine::TextAnchor::MiddleLeft;
                engine::GameObject& icon = Object("Icon", row);
                Element(icon, {96, 96}, {96, 96}, {-1, -1});
                icon.AddComponent<engine::Image>().cornerRadius = 16;
                engine::GameObject& words = Object("Words", row);
                Group(words, engine::LayoutAxis::Vertical, 4);
                Element(words, {-1, -1}, {-1, -1}, {1, -1});
                Label(words, "Excavator " + std::to_string(i + 1), 36, -1).bold = true;
                engine::Text& about = Label(words,
                                            "Digs " + std::to_string(3 * i + 2) +
                                                " tonnes a second while the tank holds fuel",
                                            28, -1);
                about.wrap = true;
                descriptions.push_back(&about);
                engine::GameObject& price = Button(row, "$ 12,500");
                Element(price, {220, 120}, {260, 120}, {-1, -1});
            }
        });
        app.scenes().LoadScene(0);
        app.Step(kFrame);
        engine::Overlay::Of(app).Build();
    }

    engine::GameObject& Object(const char* name, engine::GameObject& parent) {
        engine::GameObject& object = scene->CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.sizeDelta = {0, 0};
        return object;
    }
    static void Stretch(engine::GameObject& object, engine::Vector2 min, engine::Vector2 max,
                        float height) {
        auto& rect = *object.GetComponent<engine::RectTransform>();
        rect.SetAnchors(min, max);
        rect.pivot = {0.5f, min.y};
        rect.sizeDelta = {0, height};
    }
    static engine::LayoutGroup& Group(engine::GameObject& object, engine::LayoutAxis axis,
                                      float spacing) {
        auto& group = object.AddComponent<engine::LayoutGroup>();
        group.axis = axis;
        group.spacing = spacing;
        return group;
    }
    static void Element(engine::GameObject& object, engine::Vector2 min, engine::Vector2 preferred,
                        engine::Vector2 flexible) {
        auto& element = object.AddComponent<engine::LayoutElement>();
        element.minSize = min;
        element.preferredSize = preferred;
        element.flexibleSize = flexible;
    }
    engine::Text& Label(engine::GameObject& parent, const std::string& text, int size,
                        float flexible) {
        engine::GameObject& object = Object("Label", parent);
        auto& label = object.AddComponent<engine::Text>();
        label.fontSize = size;
        label.SetText(text);
        if (flexible > 0) Element(object, {-1, -1}, {-1, -1}, {flexible, -1});
        return label;
    }
    engine::GameObject& Button(engine::GameObject& parent, const char* text) {
        engine::GameObject& button = Object("Button", parent);
        button.AddComponent<engine::Image>().cornerRadius = 28;
        Group(button, engine::LayoutAxis::Horizontal, 0).childAlignment =
            engine::TextAnchor::MiddleCenter;
        engine::Text& label = Label(button, text, 40, -1);
        label.bold = true;
        label.bestFit = true;
        label.minFontSize = 28;
        return button;
    }

    engine::Application app;
    engine::Scene* scene = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::Text*> descriptions;
};

template <class Body>
void MeasureLayout(benchmark::State& state, const engine::Canvas& canvas, Body body) {
    const std::size_t before = bench_support::Allocations();
    const std::uint64_t passesBefore = canvas.layoutPasses();
    for (auto _ : state) body();
    const std::size_t made = bench_support::Allocations() - before;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(made) / iterations;
    state.counters["passes_per_frame"] =
        static_cast<double>(canvas.layoutPasses() - passesBefore) / iterations;
    state.SetLabel(made == 0 ? "allocates nothing" : "ALLOCATES");
}

// A frame in which nothing changed: the canvas compares what its layout was made from.
void BM_Layout_HudAndSheet_NothingChanged(benchmark::State& state) {
    LayoutBench bench;
    MeasureLayout(state, *bench.canvas, [&] { bench.canvas->UpdateLayout(); });
}
BENCHMARK(BM_Layout_HudAndSheet_NothingChanged)->Unit(benchmark::kMicrosecond);

// A frame after one row's description changed: the whole canvas is laid out again.
void BM_Layout_HudAndSheet_AfterATextChange(benchmark::State& state) {
    LayoutBench bench;
    const char* texts[] = {"Digs 5 tonnes a second while the tank holds fuel",
                           "Digs 6 tonnes a second while the tank holds fuel"};
    int frame = 0;
    MeasureLayout(state, *bench.canvas, [&] {
        bench.descriptions[7]->SetText(texts[++frame & 1]);
        bench.canvas->UpdateLayout();
    });
}
BENCHMARK(BM_Layout_HudAndSheet_AfterATextChange)->Unit(benchmark::kMicrosecond);

// The overlay batch of the same screen in a steady frame: the layout check and the drawing.
void BM_OverlayBatch_HudAndSheet_SteadyFrame(benchmark::State& state) {
    LayoutBench bench;
    engine::Overlay& overlay = engine::Overlay::Of(bench.app);
    MeasureLayout(state, *bench.canvas, [&] { benchmark::DoNotOptimize(overlay.Build()); });
    state.counters["vertices"] = static_cast<double>(overlay.batch().vertices.size());
}
BENCHMARK(BM_OverlayBatch_HudAndSheet_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The same after a text change: layout, the changed text's glyphs, the drawing.
void BM_OverlayBatch_HudAndSheet_AfterATextChange(benchmark::State& state) {
    LayoutBench bench;
    engine::Overlay& overlay = engine::Overlay::Of(bench.app);
    const char* texts[] = {"Digs 5 tonnes a second while the tank holds fuel",
                           "Digs 6 tonnes a second while the tank holds fuel"};
    int frame = 0;
    MeasureLayout(state, *bench.canvas, [&] {
        bench.descriptions[7]->SetText(texts[++frame & 1]);
        benchmark::DoNotOptimize(overlay.Build());
    });
}
BENCHMARK(BM_OverlayBatch_HudAndSheet_AfterATextChange)->Unit(benchmark::kMicrosecond);

}  // namespace
