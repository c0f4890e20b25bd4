// The game without a screen: loads the game scene on the real save store, optionally after
// some time away, lets a scripted player play for a span of game time and prints what the
// player would see.
//
//   mining_headless [--seconds N] [--away N] [--taps-per-second N] [--seed N] [--no-save]
//                   [--data-dir DIR] [--new-game] [--realtime]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/ScriptedPlayer.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/FrameTicker.h"
#include "engine/platform/UserData.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/core/GameSettings.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/MineSlot.h"
#include "game/scenes/GameScene.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"

namespace {

struct Options {
    double seconds = 600;
    double away = 0;
    double tapsPerSecond = 2;
    std::uint32_t seed = 0;
    bool save = true;
    bool newGame = false;
    bool realtime = false;
    std::string dataDir;
};

const char* kUsage =
    "usage: mining_headless [--seconds N] [--away N] [--taps-per-second N] [--seed N]\n"
    "                       [--no-save] [--data-dir DIR] [--new-game] [--realtime]\n"
    "  --seconds N          game time to play (default 600)\n"
    "  --away N             seconds spent away before this run starts (default 0)\n"
    "  --taps-per-second N  how often the scripted player taps (default 2; 0: idle only)\n"
    "  --seed N             random seed (default: from the device)\n"
    "  --no-save            play from the authored values; read and write no progress\n"
    "  --data-dir DIR       where the save and the service logs live\n"
    "  --new-game           move the existing save aside and start over\n"
    "  --realtime           play at the real pace (60 frames a second) with a status line\n"
    "                       every 5 seconds, instead of as fast as possible\n";

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out >= 0;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](double& out) { return i + 1 < argc && ParseNumber(argv[++i], out); };
        double number = 0;
        if (arg == "--seconds" && value(o.seconds)) continue;
        if (arg == "--away" && value(o.away)) continue;
        if (arg == "--taps-per-second" && value(o.tapsPerSecond)) continue;
        if (arg == "--seed" && value(number)) {
            o.seed = static_cast<std::uint32_t>(number);
            continue;
        }
        if (arg == "--no-save") {
            o.save = false;
            continue;
        }
        if (arg == "--realtime") {
            o.realtime = true;
            continue;
        }
        if (arg == "--new-game") {
            o.newGame = true;
            continue;
        }
        if (arg == "--data-dir" && i + 1 < argc) {
            o.dataDir = argv[++i];
            continue;
        }
        std::cerr << "mining_headless: bad argument '" << arg << "'\n" << kUsage;
        return false;
    }
    return true;
}

// What one report of time away did to the money and the tank.
struct OfflineReport {
    std::int64_t seconds = 0;
    engine::BigInteger moneyBefore, moneyAfter, fuelBefore, fuelAfter;
};

std::string Long(const engine::BigInteger& value) {
    return game::ConvertBigIntToString::ToLongString(value);
}

// Continues the simulated wall clock from where the last run left it, so a headless hour
// is an hour of the game's own time whatever the real clock says.
std::int64_t StartTicks(engine::SaveStore& store) {
    std::int64_t now = engine::SystemClock().NowTicks();
    const std::string stored = store.GetString(game::TimeOutGame::kSaveKey, "");
    std::int64_t last = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (error == std::errc() && end == stored.data() + stored.size() && last > now) now = last;
    return now;
}

void PrintSummary(engine::Application& app, const Options& options,
                  const apps::ScriptedPlayer& player,
                  const std::vector<OfflineReport>& offlineReports,
                  const engine::DesktopAnalytics& analytics, std::size_t analyticsBefore) {
    std::ostringstream out;
    out << "== Mining tycoon, headless ==\n";
    out << "played " << options.seconds << " s of game time";
    if (options.away > 0) out << " after " << options.away << " s away";
    out << (options.save ? "" : " (no save)") << "\n";
    for (const OfflineReport& r : offlineReports) {
        out << "offline report: " << r.seconds << " s away";
        if (r.fuelBefore != r.fuelAfter)
            out << "; the tank burnt " << Long(r.fuelBefore - r.fuelAfter) << " fuel into "
                << Long(r.moneyAfter - r.moneyBefore) << " money"
                << (r.fuelAfter > 0 ? "" : " and ran dry");
        out << "\n";
    }

    const auto currencies = app.FindObjectsOfType<game::Currency>();
    for (const game::Currency* c : currencies)
        out << c->GetCurrencyName() << ": " << Long(c->GetCurrency()) << "  ("
            << c->GetCurrency().ToString() << ")\n";

    if (game::FuelSystem* fuel = game::FuelSystem::Instance()) {
        out << "fuel tank: level " << fuel->level << ", fuel " << Long(fuel->GetFuel()) << " of "
            << Long(fuel->GetTankSize()) << (fuel->GetFuel() > 0 ? "" : "  (empty)")
            << ", next upgrade " << Long(fuel->GetUpgradePrice()) << "\n";
        out << "combined profit: " << Long(fuel->GetAllEquipmentsProfit()) << " per second\n";
    }

    out << "site:\n";
    for (const game::MineSlot* slot : app.FindObjectsOfType<game::MineSlot>()) {
        const game::BuyableObject* mine = slot->GetBuyableObject().get();
        if (!mine) continue;
        out << "  " << mine->buyableObjectName
            << (mine->IsPurchased() ? "  owned" : "  price " + Long(mine->GetPrice())) << "\n";
        for (const auto& ref : slot->GetEquipments()) {
            const game::Equipment* piece = ref.get();
            if (!piece) continue;
            char line[256];
            std::snprintf(line, sizeof line, "    %-24s %-17s level %4d  profit %-12s next %s\n",
                          piece->buyableObjectName.c_str(), game::ToString(piece->eqType),
                          piece->level, Long(piece->GetProfit()).c_str(),
                          Long(piece->GetPriceByLevel(piece->level)).c_str());
            out << line;
        }
    }

    out << "events:\n";
    for (const game::RepeatingEvent* e : app.FindObjectsOfType<game::RepeatingEvent>())
        out << "  " << e->eventNameID << ": " << (e->IsEvent() ? "running, " : "waiting, ")
            << e->timeLeft << " s left\n";
    for (game::OneTimeEvent* e : app.FindObjectsOfType<game::OneTimeEvent>())
        out << "  " << e->eventTagName << ": "
            << (e->isActiveEvent() ? std::string("active")
                                   : "in " + std::to_string(e->timeLeft) + " s")
            << "\n";

    out << "player: " << player.taps << " taps (" << player.bonusTaps << " during the tap bonus), "
        << player.purchases.size() << " purchases, " << player.fills << " fills\n";
    const std::size_t shown = std::min<std::size_t>(player.purchases.size(), 8);
    for (std::size_t i = player.purchases.size() - shown; i < player.purchases.size(); ++i) {
        const auto& p = player.purchases[i];
        out << "  at " << static_cast<long long>(p.atSecond) << " s: " << p.what << " for "
            << Long(engine::BigInteger::ParseOrZero(p.price)) << "\n";
    }
    if (!player.purchases.empty())
        out << "  longest wait between purchases: "
            << static_cast<long long>(player.LongestWaitBetweenPurchases(options.seconds))
            << " s\n";

    const auto& sent = analytics.Sent();
    out << "analytics sent this run: " << (sent.size() - analyticsBefore) << " events";
    if (sent.size() > analyticsBefore) out << " (last: " << sent.back() << ")";
    out << "\n";
    std::cout << out.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!options.dataDir.empty()) setenv("MINING_TYCOON_DATA_DIR", options.dataDir.c_str(), 1);

    const std::filesystem::path saveFile = engine::SqliteSaveStore::DefaultPath();
    if (options.newGame && std::filesystem::exists(saveFile)) {
        const auto aside = saveFile.string() + ".old-" + std::to_string(std::time(nullptr));
        std::error_code ignored;
        std::filesystem::rename(saveFile, aside, ignored);
        for (const char* suffix : {"-wal", "-shm"})
            std::filesystem::rename(saveFile.string() + suffix, aside + suffix, ignored);
        std::cout << "previous save moved to " << aside << "\n";
    }

    auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().NowTicks());
    engine::ApplicationServices services;
    services.clock = clock;
    services.randomSeed = options.seed;
    services.makeStore = [&](engine::Log& log) {
        return std::make_shared<engine::SqliteSaveStore>(saveFile, log);
    };
    engine::Application app(services);
    app.log().SetEcho(true);

    clock->SetTicks(StartTicks(app.store()));
    clock->AdvanceSeconds(options.away);

    const std::filesystem::path folder = engine::UserDataFolder();
    auto analytics = std::make_shared<engine::DesktopAnalytics>(folder, app.log(), *clock);
    app.Provide<engine::AnalyticsService>(analytics);
    app.Provide<engine::AppEventsService>(
        std::make_shared<engine::DesktopAppEvents>(folder, app.log(), *clock));
    auto notifications = std::make_shared<engine::DesktopNotifications>(folder, app.log(), *clock);
    if (auto pending = notifications->Pending())
        std::cout << "dry-tank reminder from the last run: "
                  << (notifications->IsDue(clock->NowTicks()) ? "due now" : "not due yet") << "\n";
    app.Provide<engine::LocalNotificationService>(notifications);

    // Subscribed before the scene, this hears each report first; the one added after the scene
    // hears it last, once the tank and the events have caught up.
    std::vector<OfflineReport> offlineReports;
    game::Currency* money = nullptr;
    game::TimeOutGame::onTimeOutGame().Add(
        engine::Delegate<std::int64_t>::FromCallable([&](std::int64_t seconds) {
            OfflineReport report;
            report.seconds = seconds;
            if (money) report.moneyBefore = money->GetCurrency();
            if (auto* fuel = game::FuelSystem::Instance()) report.fuelBefore = fuel->GetFuel();
            offlineReports.push_back(std::move(report));
        }));

    game::GameSettings::ConfigureBuild(options.save);
    app.scenes().AddScene(game::scenes::kGameSceneName, game::scenes::BuildGameScene);
    app.scenes().LoadScene(0);
    auto& player = app.scenes()
                       .GetActiveScene()
                       ->CreateGameObject("ScriptedPlayer")
                       .AddComponent<apps::ScriptedPlayer>();
    player.tapsPerSecond = options.tapsPerSecond;
    const std::size_t analyticsBefore = analytics->Sent().size();
    money = app.FindObjectOfType<game::Currency>();
    game::TimeOutGame::onTimeOutGame().Add(
        engine::Delegate<std::int64_t>::FromCallable([&](std::int64_t) {
            OfflineReport& report = offlineReports.back();
            if (money) report.moneyAfter = money->GetCurrency();
            if (auto* fuel = game::FuelSystem::Instance()) report.fuelAfter = fuel->GetFuel();
        }));

    if (options.realtime) {
        // At the pace of a phone: 60 frames a second of real time, a status line every 5 s.
        app.SetTargetFrameRate(60);
        engine::SteadyPacer pacer;
        const double start = pacer.NowSeconds();
        double last = start;
        double nextStatus = start + 5;
        engine::RunFrameLoop(app, pacer, [&] {
            const double now = pacer.NowSeconds();
            clock->AdvanceSeconds(now - last);
            last = now;
            if (now >= nextStatus) {
                nextStatus += 5;
                std::cout << "  " << static_cast<long long>(now - start) << " s: money "
                          << (money ? Long(money->GetCurrency()) : "?") << ", fuel "
                          << Long(game::FuelSystem::Instance()->GetFuel()) << std::endl;
            }
            return now - start < options.seconds;
        });
    } else {
        constexpr double kFrame = 1.0 / 32.0;  // binary-exact, so seconds add up without drift
        engine::ManualTimeSource realTime;     // as fast as possible: each frame "lasts" kFrame
        engine::FrameTicker ticker(app, realTime);
        for (double t = 0; t + kFrame <= options.seconds + 1e-9; t += kFrame) {
            clock->AdvanceSeconds(kFrame);
            realTime.AdvanceSeconds(kFrame);
            ticker.Tick();
        }
    }

    PrintSummary(app, options, player, offlineReports, *analytics, analyticsBefore);
    std::cout << "save: " << saveFile.string() << "\n";
    app.Quit();
    return 0;
}
