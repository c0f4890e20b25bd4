// The fuel and tax panels' cost: the fuel panel's redraw on the tank's announcement (two
// long texts, a division and the fill level), with an ordinary tank and with one grown past
// the range of doubles, and a whole frame with both panels open and the overlay built.
#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "game/economy/Currency.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/Tax.h"
#include "game/ui/fuel/FuelPanel.h"
#include "game/ui/fuel/TaxPanel.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An upright phone with a 30-digit money amount, a tank, a tax and both panels open.
class PanelsBench {
public:
    PanelsBench() {
        app.scenes().AddScene("Panels", [this](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            money = &game::AddCurrency(s, "Money", "123456789012345678901234567890");
            gems = &game::AddCurrency(s, "Gems", "100");
            fuel = &s.CreateGameObject("FuelSystem").AddComponent<game::FuelSystem>();
            fuel->startFuel = 1'000'000;
            fuel->startTankSize = 2'000'000;
            fuel->startUpgradePrice = 500;
            fuel->donateUpgradePrice = 7;
            fuel->moneyCurrency = money;
            fuel->donateCurrency = gems;
            tax = &s.CreateGameObject("Tax").AddComponent<game::Tax>();
            tax->moneyCurrency = money;
            tax->donateCurrency = gems;
            tax->procent = 10;
            tax->payDonate = 5;
            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            game::AddFuelPanel(s, overlay, *fuel);
            game::AddTaxPanel(s, overlay, *tax)
                .panel.GetComponent<engine::RectTransform>()
                ->anchoredPosition = {0, 1100};
        });
        app.scenes().LoadScene(0);
        drawing = app.renderSystems().Add(engine::phase::kOverlay,
                                          [this] { engine::Overlay::Of(app).Build(); });
        for (int i = 0; i < 100; ++i) app.Step(kFrame);
    }

    engine::Application app;
    engine::PhaseList::Registration drawing;
    game::Currency* money = nullptr;
    game::Currency* gems = nullptr;
    game::FuelSystem* fuel = nullptr;
    game::Tax* tax = nullptr;
};

// The redraw alone, as every second's burn and every fill and upgrade cause it. Arg: the
// tank's level (0: 7 digits; 3000: about 340 digits, past doubles).
void BM_FuelPanelRedraw(benchmark::State& state) {
    PanelsBench bench;
    bench.fuel->level = static_cast<std::int32_t>(state.range(0));
    bench.fuel->fuel = bench.fuel->GetTankSize() / 3;
    bench.fuel->allEquipmentsProfit = engine::BigInteger(7);
    for (auto _ : state) bench.fuel->onDataChanged.Invoke();
}
BENCHMARK(BM_FuelPanelRedraw)->Arg(0)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A whole frame with both panels open: mostly the overlay, a redraw once a second.
void BM_Frame_FuelAndTaxPanelsOpen(benchmark::State& state) {
    PanelsBench bench;
    const bench_support::AllocationCounter allocations(state, "allocs_per_frame");
    for (auto _ : state) bench.app.Step(kFrame);
}
BENCHMARK(BM_Frame_FuelAndTaxPanelsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
