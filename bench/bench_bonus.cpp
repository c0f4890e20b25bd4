// The random bonus's cost: a frame with the bonus button in flight and its reward display
// growing, overlay built (and whether it allocates), and a launch with its pick-up.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "game/bonus/RandomBonus.h"
#include "game/bonus/RandomBonusButton.h"
#include "game/bonus/RandomBonus_Visualize.h"
#include "game/economy/Currency.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
using Type = game::RandomBonusObject::RandomBonusObjectAddType;

// An upright phone's overlay with the bonus button and a money currency holding a long amount;
// the flight and the growth are slowed down so they last however long the benchmark runs.
class BonusBench {
public:
    BonusBench() {
        app.scenes().AddScene("Bonus", [this](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            money = &s.CreateGameObject("Money").AddComponent<game::Currency>();
            money->currencyName = "Money";
            money->startCurrencyCount = "123456789012345678901234567890";
            bonus = &s.CreateGameObject("RandomBonus").AddComponent<game::RandomBonus>();
            bonus->bonusObjects = {{money, 10, Type::AddProcent}, {money, 500, Type::AddValue}};
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            view = &game::AddRandomBonusButton(s, overlay, *bonus, "Bonus").view;
            view->moneyCurrencyName = "Money";
            view->bonusMoveSpeed = 1e-7f;
            view->bonusProfitScaleUpSpeed = 1e-6f;
        });
        app.scenes().LoadScene(0);
        drawing = app.renderSystems().Add(engine::phase::kOverlay,
                                          [this] { engine::Overlay::Of(app).Build(); });
        app.Step(kFrame);
        bonus->LaunchBonus();
        view->PickUpBonus();
        // Enough frames for every buffer of the frame to reach its size.
        for (int i = 0; i < 100; ++i) app.Step(kFrame);
    }

    engine::Application app;
    engine::PhaseList::Registration drawing;
    game::Currency* money = nullptr;
    game::RandomBonus* bonus = nullptr;
    game::RandomBonus_Visualize* view = nullptr;
};

template <class Body>
void Measure(benchmark::State& state, Body body) {
    const std::size_t before = bench_support::Allocations();
    for (auto _ : state) body();
    const std::size_t made = bench_support::Allocations() - before;
    state.counters["allocs_per_iteration"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    state.SetLabel(made == 0 ? "allocates nothing" : "ALLOCATES");
}

// A whole frame while the button flies and the reward grows.
void BM_Frame_BonusFlyingAndRewardGrowing(benchmark::State& state) {
    BonusBench bench;
    Measure(state, [&] { bench.app.Step(kFrame); });
}
BENCHMARK(BM_Frame_BonusFlyingAndRewardGrowing)->Unit(benchmark::kMicrosecond);

// A launch (the draw, the label, a new flight) and its pick-up (a 10 % or a fixed payment on
// a 30-digit amount, saved in one transaction, and a new growth), outside a frame. The amount
// is put back each time, or the percentages would grow it a tenth per pick-up.
void BM_LaunchAndPickUp(benchmark::State& state) {
    BonusBench bench;
    const engine::BigInteger held = bench.money->GetCurrency();
    Measure(state, [&] {
        bench.money->currencyCount = held;
        bench.bonus->LaunchBonus();
        bench.view->PickUpBonus();
    });
}
BENCHMARK(BM_LaunchAndPickUp)->Unit(benchmark::kMicrosecond);

}  // namespace
