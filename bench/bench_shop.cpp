// The shop's cost: a steady frame of a full shop list (eleven equipment rows, two mine rows,
// two counters) with the overlay built, and a purchase through a panel, whose equipment
// redraws the row's level, price and profit labels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Overlay.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/services/Haptic.h"
#include "game/ui/shop/EquipmentShopPanel.h"
#include "game/ui/shop/MineShopPanel.h"
#include "game/ui/shop/ShopCurrencyCounter.h"
#include "game/ui/shop/ShopIcons.h"
#include "game/ui/widgets/SomeButtonTap.h"
#include "support/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEquipment = 11;

class ShopBench {
public:
    ShopBench() {
        app.scenes().AddScene("Shop", [this](engine::Scene& s) {
            engine::Screen::SetSize(1080, 1920);
            money = &game::AddCurrency(s, "Money", "123456789012345678901234567890");
            gems = &game::AddCurrency(s, "Gems", "1000000");
            s.CreateGameObject("Haptic").AddComponent<game::Haptic>();
            s.CreateGameObject("ButtonTap").AddComponent<game::SomeButtonTap>();
            auto& mine = s.CreateGameObject("Mine1").AddComponent<game::BuyableObject>();
            Author(mine, "Mine1", "1000", nullptr);
            game::BuyableObject* previous = &mine;
            for (int i = 0; i < kEquipment; ++i) {
                const std::string name = "Equipment" + std::to_string(i);
                auto& e = s.CreateGameObject(name).AddComponent<game::Equipment>();
                Author(e, name, "100", previous);
                e.startProfit = "25";
                e.eqType = static_cast<game::EquipmentType>(i);
                equipment.push_back(&e);
                previous = &e;
            }
            auto& mine2 = s.CreateGameObject("Mine2").AddComponent<game::BuyableObject>();
            Author(mine2, "Mine2", "5000000", previous);

            engine::GameObject& overlay = s.CreateGameObject("Overlay");
            overlay.AddComponent<engine::Canvas>();
            const game::ShopIcons icons = game::MakeShopIcons();
            for (int i = 0; i < kEquipment; ++i) {
                auto row = game::AddEquipmentShopPanel(s, overlay, *equipment[i], icons);
                row.row.anchoredPosition = {0, 700.0f - 130.0f * i};
                panels.push_back(&row.panel);
            }
            game::AddMineShopPanel(s, overlay, mine, "Mine1").row.anchoredPosition = {0, -800};
            game::AddMineShopPanel(s, overlay, mine2, "Mine2").row.anchoredPosition = {0, -900};
            game::AddShopCurrencyCounter(s, overlay, *money).plate.anchoredPosition = {-270, 880};
            game::AddShopCurrencyCounter(s, overlay, *gems).plate.anchoredPosition = {270, 880};
        });
        app.scenes().LoadScene(0);
        drawing = app.renderSystems().Add(engine::phase::kOverlay,
                                          [this] { engine::Overlay::Of(app).Build(); });
        app.Step(kFrame);
        equipment.front()->prevBuyableObject->Upgrade(false);
        for (game::Equipment* e : equipment) e->Upgrade(false);
        // Enough frames for every buffer of the frame to reach its size.
        for (int i = 0; i < 100; ++i) app.Step(kFrame);
    }

    engine::Application app;
    engine::PhaseList::Registration drawing;
    game::Currency* money = nullptr;
    game::Currency* gems = nullptr;
    std::vector<game::Equipment*> equipment;
    std::vector<game::EquipmentInShop*> panels;

private:
    void Author(game::BuyableObject& b, const std::string& name, const std::string& price,
                game::BuyableObject* previous) {
        b.buyableObjectName = name;
        b.startPrice = price;
        b.donatePrice = "5";
        b.moneyCurency = money;
        b.donateCurrency = gems;
        b.prevBuyableObject = previous;
    }
};

template <class Body>
void Measure(benchmark::State& state, Body body) {
    const bench_support::AllocationCounter allocations(state, "allocs_per_iteration");
    for (auto _ : state) body();
}

// A whole frame of the shop with nothing changing: the counters only compare amounts.
void BM_Frame_ShopSteady(benchmark::State& state) {
    ShopBench bench;
    Measure(state, [&] { bench.app.Step(kFrame); });
}
BENCHMARK(BM_Frame_ShopSteady)->Unit(benchmark::kMicrosecond);

// One level bought through a panel on a 30-digit balance: the save transaction, the
// equipment's announcements and the row's relabelling, outside a frame. The level is put back
// each time so the price stays the same size.
void BM_BuyThroughPanel(benchmark::State& state) {
    ShopBench bench;
    game::Equipment& e = *bench.equipment[5];
    game::EquipmentInShop& panel = *bench.panels[5];
    Measure(state, [&] {
        e.level = 10;
        panel.Buy(false);
    });
}
BENCHMARK(BM_BuyThroughPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
