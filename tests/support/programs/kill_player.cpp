// The action-level kill test's child: the game scene on the real save store, played by a
// seeded script of taps, purchases, fills, idle seconds and time away. After each action has
// returned it prints one line with what the game holds (the values of the keys it saves
// them under), so the parent can tell the state before an action from the state after it.
//
//   kill_player <save file> <seed> [<actions>]
//
// Without a count it plays until it is killed; with one it stops after that many actions,
// which is how the parent replays a round to learn the state after the action it killed.
// The same save and seed always give the same lines: the clock is a fake one continued from
// the save, and every choice comes from the seed.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/testing/FakeClock.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/LevelScale.h"
#include "game/scenes/GameScene.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"

namespace {

constexpr double kFrame = 1.0 / 16.0;

class Player {
public:
    Player(engine::Application& app, std::shared_ptr<engine::FakeClock> clock, std::uint32_t seed)
        : app(app), clock(std::move(clock)), random(seed) {
        for (game::BuyableObject* object : app.FindObjectsOfType<game::BuyableObject>()) {
            if (auto* piece = dynamic_cast<game::Equipment*>(object)) {
                pieces.push_back(piece);
            } else {
                mines.push_back(object);
            }
        }
        for (game::Currency* currency : app.FindObjectsOfType<game::Currency>())
            currencies.push_back(currency);
        money = pieces.front()->moneyCurency.get();
        fuel = game::FuelSystem::Instance();
    }

    // One action, chosen by the seed; gives its name.
    std::string Act() {
        const unsigned roll = random() % 100;
        if (roll < 20) return Tap();
        if (roll < 70) return Buy();
        if (roll < 75) return Fill();
        if (roll < 95) return Idle();
        return Away();
    }

    // What the game holds now, under the names of the keys it keeps it in.
    std::string State() const {
        std::string line;
        const auto add = [&](const std::string& key, const std::string& value) {
            line += ' ' + key + '=' + value;
        };
        for (const game::Currency* currency : currencies)
            add(currency->SaveKey(), currency->GetCurrency().ToString());
        add(game::FuelSystem::kFuelKey, fuel->GetFuel().ToString());
        add(game::FuelSystem::kLevelKey, std::to_string(fuel->level));
        for (const game::BuyableObject* mine : mines)
            add(mine->PurchasedKey(), mine->IsPurchased() ? "TRUE" : "FALSE");
        for (const game::Equipment* piece : pieces)
            add(piece->LevelKey(), std::to_string(piece->level));
        return line;
    }

    // A warning or error the game logged, which the parent counts as a failure.
    const engine::LogLine* Complaint() const {
        for (const engine::LogLine& line : app.log().Lines())
            if (line.level != engine::LogLevel::Info) return &line;
        return nullptr;
    }

private:
    static bool IsAvailable(const game::BuyableObject& object) {
        const game::BuyableObject* previous = object.prevBuyableObject.get();
        return !previous || previous->IsPurchased();
    }

    std::string Tap() {
        std::vector<game::Equipment*> owned;
        for (game::Equipment* piece : pieces)
            if (piece->IsPurchased()) owned.push_back(piece);
        if (owned.empty()) return Buy();
        game::Equipment* piece = owned[random() % owned.size()];
        // A tap in the world pays five times while the tap bonus runs.
        const game::RepeatingEvent* bonus =
            game::RepeatingEvent::GetRepeatingEventByID(game::scenes::kTapBonusEvent);
        if (bonus && bonus->IsEvent()) {
            piece->MakeProfit(5);
        } else {
            piece->MakeProfit();
        }
        return "tap:" + piece->buyableObjectName;
    }

    // Something on sale picked at random: a mine, a piece's next level or the tank. The game
    // refuses it when the money is short.
    std::string Buy() {
        std::vector<game::BuyableObject*> offers;  // null: the tank
        for (game::BuyableObject* mine : mines)
            if (!mine->IsPurchased() && IsAvailable(*mine)) offers.push_back(mine);
        for (game::Equipment* piece : pieces)
            if (IsAvailable(*piece) && piece->level < game::kLevelCap) offers.push_back(piece);
        if (fuel->level < game::kLevelCap) offers.push_back(nullptr);
        if (offers.empty()) return Fill();
        game::BuyableObject* offer = offers[random() % offers.size()];
        if (!offer) {
            fuel->Upgrade(false);
            return "buy:tank";
        }
        offer->Upgrade(false);
        return "buy:" + offer->buyableObjectName;
    }

    std::string Fill() {
        fuel->Fill(false);
        return "fill";
    }

    // Frames until one second of fuel has been burnt and paid (or a second has passed with
    // nothing to burn), so the action holds exactly one payment.
    std::string Idle() {
        for (int frame = 0; frame < 16; ++frame) {
            const engine::BigInteger before = fuel->GetFuel();
            clock->AdvanceSeconds(kFrame);
            app.Step(kFrame);
            if (fuel->GetFuel() != before) break;
        }
        return "idle";
    }

    // The player leaves and comes back: the time away is paid and burnt in one report.
    std::string Away() {
        const int seconds = 1 + static_cast<int>(random() % 7200);
        clock->AdvanceSeconds(seconds);
        app.SetFocus(false);
        app.SetFocus(true);
        return "away:" + std::to_string(seconds);
    }

    engine::Application& app;
    std::shared_ptr<engine::FakeClock> clock;
    std::mt19937 random;
    std::vector<game::Currency*> currencies;
    std::vector<game::BuyableObject*> mines;
    std::vector<game::Equipment*> pieces;
    game::Currency* money = nullptr;
    game::FuelSystem* fuel = nullptr;
};

bool ParseCount(const char* text, long long& out) {
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    return error == std::errc() && end == view.data() + view.size() && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 0;
    long long limit = -1;
    if ((argc != 3 && argc != 4) || !ParseCount(argv[2], seed) ||
        (argc == 4 && !ParseCount(argv[3], limit))) {
        std::fprintf(stderr, "usage: kill_player <save file> <seed> [<actions>]\n");
        return 2;
    }
    const std::string file = argv[1];
    auto clock = std::make_shared<engine::FakeClock>();
    engine::ApplicationServices services;
    services.clock = clock;
    services.randomSeed = static_cast<std::uint32_t>(seed);
    services.makeStore = [&](engine::Log& log) {
        return std::make_shared<engine::SqliteSaveStore>(file, log);
    };
    engine::Application app(services);
    app.log().SetEcho(true);
    // The game's own time goes on from the last moment it saved, so a restart is no absence.
    std::int64_t last = 0;
    const std::string stored = app.store().GetString(game::TimeOutGame::kSaveKey, "");
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (error == std::errc() && end == stored.data() + stored.size()) clock->SetTicks(last);

    app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
    app.scenes().LoadScene(0);
    // Past the start-up frames: the first burn and the report of the time since the last run.
    for (int frame = 0; frame < 32; ++frame) {
        clock->AdvanceSeconds(kFrame);
        app.Step(kFrame);
    }

    Player player(app, clock, static_cast<std::uint32_t>(seed));
    std::string action = "start";
    for (long long done = 0;; ++done) {
        if (const engine::LogLine* complaint = player.Complaint()) {
            std::fprintf(stdout, "complaint %s\n", complaint->text.c_str());
            std::fflush(stdout);
            return 1;
        }
        std::fprintf(stdout, "%lld %s%s\n", done, action.c_str(), player.State().c_str());
        std::fflush(stdout);
        if (limit >= 0 && done == limit) return 0;
        action = player.Act();
    }
}
