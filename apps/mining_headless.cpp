// The game without a screen: loads the game scene on the real save store, optionally after
// some time away, lets a scripted player play for a span of game time and prints what the
// player would see. `mining_headless --help` lists the options.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "apps/DurationWords.h"
#include "apps/GameBoot.h"
#include "apps/GameDataFolder.h"
#include "apps/RunnerOptions.h"
#include "apps/SceneLookups.h"
#include "apps/ScriptedPlayer.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/FrameTicker.h"
#include "engine/platform/UserData.h"
#include "engine/platform/backends/DesktopLanguage.h"
#include "engine/platform/backends/DesktopServices.h"
#include "engine/platform/backends/DesktopVibrator.h"
#include "engine/platform/services/TableLocalization.h"
#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/SaveTransfer.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/core/ConvertBigIntToString.h"
#include "game/economy/BuyableObject.h"
#include "game/economy/Currency.h"
#include "game/economy/Equipment.h"
#include "game/economy/FuelSystem.h"
#include "game/economy/MineSlot.h"
#include "game/time/OneTimeEvent.h"
#include "game/time/RepeatingEvent.h"
#include "game/time/TimeOutGame.h"

namespace {

using apps::DurationInWords;
using apps::RunnerOptions;

using apps::kDataDirVariable;
using apps::kDataFolderName;

// Set by SIGINT or SIGTERM; the frame loops check it and the run ends through the usual quit.
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t stopRequests = 0;

extern "C" void RequestStop(int signal) {
    stopSignal = signal;
    // Some senders deliver a signal twice (timeout(1) signals the child, then its group), so
    // only a third request means "now": for a run stuck inside one long frame.
    stopRequests = stopRequests + 1;
    if (stopRequests >= 3) _exit(128 + signal);
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

// Whole seconds of a span the options bounded (at most a hundred years), for the texts.
std::int64_t WholeSeconds(double seconds) {
    return static_cast<std::int64_t>(
        std::clamp(seconds, -apps::kMaxRunSeconds * 2, apps::kMaxRunSeconds * 2));
}

// What one report of time away did to the money and the tank.
struct OfflineReport {
    std::int64_t seconds = 0;
    engine::BigInteger moneyBefore, moneyAfter, fuelBefore, fuelAfter;
};

// How far the run got, for the summary.
struct RunEnd {
    double playedSeconds = 0;
    int stoppedBy = 0;  // the signal that ended the run early, else 0
};

std::string Long(const engine::BigInteger& value) {
    return game::ConvertBigIntToString::ToLongString(value);
}

std::string Money(game::Currency* money) {
    return money ? Long(money->GetCurrency()) : "?";
}

// A line now and then on stderr, so a run of days of game time shows it is alive; stdout
// keeps only what the run decides, so a seeded run prints the same twice.
class ProgressLines {
public:
    ProgressLines(double everyRealSeconds, double totalSeconds)
        : every(everyRealSeconds), total(totalSeconds), next(Now() + everyRealSeconds) {}

    void Update(double playedSeconds, game::Currency* money) {
        if (every <= 0) return;
        const double now = Now();
        if (now < next) return;
        next = now + every;
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.1f%%",
                      total > 0 ? 100 * playedSeconds / total : 100.0);
        std::cerr << "progress: " << DurationInWords(WholeSeconds(playedSeconds)) << " of "
                  << DurationInWords(WholeSeconds(total)) << " played (" << percent << "), money "
                  << Money(money) << std::endl;
    }

private:
    static double Now() {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    double every;
    double total;
    double next;
};

void PrintOfflineReport(std::ostream& out, const OfflineReport& r) {
    out << "offline report: ";
    if (r.seconds < 0) {
        out << "the clock reads " << DurationInWords(-r.seconds)
            << " before the save's last moment (" << r.seconds << " s)";
    } else {
        out << DurationInWords(r.seconds) << " away (" << r.seconds << " s)";
    }
    if (r.fuelBefore != r.fuelAfter)
        out << "; the tank burnt " << Long(r.fuelBefore - r.fuelAfter) << " fuel into "
            << Long(r.moneyAfter - r.moneyBefore) << " money"
            << (r.fuelAfter > 0 ? "" : " and ran dry");
    out << "\n";
}

void PrintSummary(const game::scenes::GameHandles& game, const RunnerOptions& options,
                  const RunEnd& end, const apps::ScriptedPlayer& player,
                  const std::vector<OfflineReport>& offlineReports,
                  const engine::DesktopAnalytics& analytics, std::uint64_t analyticsBefore) {
    std::ostringstream out;
    out << "== Mining tycoon, headless ==\n";
    out << "played " << DurationInWords(WholeSeconds(end.playedSeconds));
    if (end.stoppedBy)
        out << " of the " << DurationInWords(WholeSeconds(options.seconds))
            << " of game time asked, stopped by " << SignalName(end.stoppedBy);
    else
        out << " of game time";
    if (options.away > 0)
        out << ", after " << DurationInWords(WholeSeconds(options.away)) << " away";
    out << (options.save ? "" : " (no save)") << "\n";
    for (const OfflineReport& r : offlineReports) PrintOfflineReport(out, r);

    for (const game::Currency* c : apps::Currencies(game))
        out << c->GetCurrencyName() << ": " << Long(c->GetCurrency()) << "  ("
            << c->GetCurrency().ToString() << ")\n";

    if (game::FuelSystem* fuel = game::FuelSystem::Instance()) {
        out << "fuel tank: level " << fuel->level << ", fuel " << Long(fuel->GetFuel()) << " of "
            << Long(fuel->GetTankSize()) << (fuel->GetFuel() > 0 ? "" : "  (empty)")
            << ", next upgrade " << Long(fuel->GetUpgradePrice()) << "\n";
        out << "combined profit: " << Long(fuel->GetAllEquipmentsProfit()) << " per second\n";
    }

    out << "site:\n";
    for (const game::scenes::MineHandles& handles : game.mines) {
        const game::MineSlot* slot = handles.slot;
        const game::BuyableObject* mine = slot ? slot->GetBuyableObject().get() : nullptr;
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
    if (const game::RepeatingEvent* e = game.tapBonus)
        out << "  " << e->eventNameID << ": " << (e->IsEvent() ? "running, " : "waiting, ")
            << DurationInWords(e->timeLeft) << " left\n";
    if (game::OneTimeEvent* e = game.dailyGift)
        out << "  " << e->eventTagName << ": "
            << (e->isActiveEvent() ? std::string("active") : "in " + DurationInWords(e->timeLeft))
            << "\n";

    const std::size_t count = player.purchases.size();
    out << "player: " << player.taps << " taps (" << player.bonusTaps << " during the tap bonus), "
        << count << " purchases, " << player.fills << " fills\n";
    const std::size_t shown = std::min<std::size_t>(count, 8);
    if (shown > 0)
        out << "  " << (shown == count ? "all " : "last ") << shown << " of " << count
            << " purchases:\n";
    for (std::size_t i = count - shown; i < count; ++i) {
        const auto& p = player.purchases[i];
        out << "    at " << DurationInWords(WholeSeconds(p.atSecond)) << ": " << p.what << " for "
            << Long(engine::BigInteger::ParseOrZero(p.price)) << "\n";
    }
    if (count > 0)
        out << "  longest wait between purchases: "
            << DurationInWords(WholeSeconds(player.LongestWaitBetweenPurchases(end.playedSeconds)))
            << "\n";

    out << "analytics sent this run: " << (analytics.SentCount() - analyticsBefore) << " events";
    if (analytics.SentCount() > analyticsBefore)
        out << " (last: " << analytics.Sent().back() << ")";
    out << "\n";
    std::cout << out.str();
}

// Why the folder cannot hold a save, or nothing when it can: it must be a folder that can be
// written, or one that already holds a save (the store then opens that save read-only and
// says so).
std::string CheckDataFolder(const std::filesystem::path& folder,
                            const std::filesystem::path& saveFile) {
    std::string problem = engine::PrepareWritableFolder(folder);
    std::error_code ignored;
    if (problem.empty() || (std::filesystem::is_directory(folder, ignored) &&
                            std::filesystem::exists(saveFile, ignored)))
        return {};
    return problem;
}

// --export: the whole save as one JSON document, written beside the target first and renamed
// over it, so a failed write never leaves half a document.
int ExportTo(const std::filesystem::path& saveFile, const std::filesystem::path& target) {
    engine::Log log;
    log.SetEcho(true);
    engine::SqliteSaveStore store(saveFile, log);
    std::string error;
    const std::optional<std::string> document = engine::ExportSave(store, &error);
    if (!document) {
        std::cerr << "mining_headless: cannot export the save: " << error << "\n";
        return 1;
    }
    const std::filesystem::path partial = target.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << *document;
        if (!out.flush()) {
            std::cerr << "mining_headless: cannot write '" << partial.string() << "'\n";
            return 1;
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, target, failed);
    if (failed) {
        std::cerr << "mining_headless: cannot write '" << target.string()
                  << "': " << failed.message() << "\n";
        return 1;
    }
    std::cout << "save exported to " << target.string() << "\n";
    return 0;
}

// --import: the document is checked whole before anything changes; the save as it was is
// copied aside first, so an import can always be undone by hand.
int ImportFrom(const std::filesystem::path& saveFile, const std::filesystem::path& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "mining_headless: cannot read '" << source.string() << "'\n";
        return 1;
    }
    const std::string document((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    if (!engine::ValidateSaveDocument(document, &error)) {
        std::cerr << "mining_headless: '" << source.string()
                  << "' is not a save this game can import: " << error
                  << ". The current save is unchanged.\n";
        return 1;
    }
    engine::Log log;
    log.SetEcho(true);
    engine::SqliteSaveStore store(saveFile, log);
    if (!store.IsPersistent()) {
        std::cerr << "mining_headless: the save '" << saveFile.string()
                  << "' cannot be written, so nothing was imported.\n";
        return 1;
    }
    const auto stamp = std::to_string(std::time(nullptr));
    const std::filesystem::path copy = saveFile.string() + ".before-import-" + stamp;
    if (!store.BackupTo(copy, &error)) {
        std::cerr << "mining_headless: cannot keep a copy of the current save: " << error
                  << ". Nothing was imported.\n";
        return 1;
    }
    if (!engine::ImportSave(store, document, &error)) {
        std::cerr << "mining_headless: the import failed: " << error
                  << ". The current save is unchanged.\n";
        return 1;
    }
    std::cout << "save imported from " << source.string() << "; the previous one is kept as "
              << copy.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const apps::RunnerCommand command = apps::ParseRunnerOptions(argc, argv, std::cout, std::cerr);
    if (!command.options) return command.exitCode;
    const RunnerOptions& options = *command.options;

    // With --no-save nothing below touches the disk: the store, the service logs and the
    // pending reminder all live in memory.
    std::filesystem::path folder;
    std::filesystem::path saveFile;
    if (options.save) {
        folder = options.dataDir.empty() ? engine::UserDataFolder(kDataDirVariable, kDataFolderName)
                                         : std::filesystem::path(options.dataDir);
        saveFile = engine::SqliteSaveStore::DefaultPath(folder);
        if (const std::string problem = CheckDataFolder(folder, saveFile); !problem.empty()) {
            std::cerr << "mining_headless: the data folder '" << folder.string()
                      << "' cannot hold a save: it " << problem
                      << ". Name another with --data-dir, or play with --no-save.\n";
            return 1;
        }
    }

    if (!options.exportFile.empty()) return ExportTo(saveFile, options.exportFile);
    if (!options.importFile.empty()) return ImportFrom(saveFile, options.importFile);

    if (options.newGame) {
        const auto moved = engine::SqliteSaveStore::SetAside(saveFile, "old");
        if (!moved.ok) {
            std::cerr << "mining_headless: cannot move the save aside: " << moved.error << "\n";
            return 1;
        }
        if (!moved.aside.empty())
            std::cout << "previous save moved to " << moved.aside.string() << "\n";
    }

    // The game's clock starts at the real time plus --away (the one rule of GameBoot) and
    // moves with the game time the run plays, however fast it plays it.
    std::shared_ptr<engine::SqliteSaveStore> sqlite;
    apps::BootSettings settings;
    settings.clock = apps::GameClock::Played;
    settings.awaySeconds = options.away;
    settings.randomSeed = options.seed;
    settings.save = options.save;
    settings.makeStore = [&](engine::Log& log) -> std::shared_ptr<engine::SaveStore> {
        if (!options.save) return std::make_shared<engine::MemorySaveStore>();
        sqlite = std::make_shared<engine::SqliteSaveStore>(saveFile, log);
        return sqlite;
    };
    apps::GameBoot boot(std::move(settings));
    engine::Application& app = boot.app();
    apps::PlayedClock& clock = *boot.playedClock();
    CatchStopSignals();

    // No screen: nothing to draw, nothing to touch, no sound, no link to open.
    apps::GamePlatform platform;
    platform.view = apps::GameView::Economy;
    platform.first = apps::FirstScene::Game;
    const engine::ServiceLogs logs =
        options.save ? engine::ServiceLogs(folder) : engine::ServiceLogs();
    auto analytics = std::make_shared<engine::DesktopAnalytics>(logs, app.log(), clock);
    auto notifications = std::make_shared<engine::DesktopNotifications>(logs, app.log(), clock);
    if (auto pending = notifications->Pending())
        std::cout << "dry-tank reminder from the last run: "
                  << (notifications->IsDue(clock.NowTicks()) ? "due now" : "not due yet") << "\n";
    apps::DeviceServices& services = platform.services;
    services.analytics = analytics;
    services.appEvents = std::make_shared<engine::DesktopAppEvents>(logs, app.log(), clock);
    services.notifications = notifications;
    services.localization = std::make_shared<engine::TableLocalization>(engine::DesktopLanguage());
    services.vibrator = std::make_shared<engine::DesktopVibrator>(logs, app.log(), clock);

    // Subscribed before the scene, this hears each report first; the one added after the scene
    // hears it last, once the tank and the events have caught up.
    std::vector<OfflineReport> offlineReports;
    game::Currency* money = nullptr;
    const engine::Subscription reportBefore = game::TimeOutGame::onTimeOutGame().Subscribe(
        engine::Delegate<std::int64_t>::FromCallable([&](std::int64_t seconds) {
            OfflineReport report;
            report.seconds = seconds;
            if (money) report.moneyBefore = money->GetCurrency();
            if (auto* fuel = game::FuelSystem::Instance()) report.fuelBefore = fuel->GetFuel();
            offlineReports.push_back(std::move(report));
        }));

    boot.Start(std::move(platform));
    auto& player = app.scenes()
                       .GetActiveScene()
                       ->CreateGameObject("ScriptedPlayer")
                       .AddComponent<apps::ScriptedPlayer>();
    player.tapsPerSecond = options.tapsPerSecond;
    player.buyables = apps::Buyables(boot.scene().game);
    const std::uint64_t analyticsBefore = analytics->SentCount();
    money = boot.scene().game.money;
    const engine::Subscription reportAfter = game::TimeOutGame::onTimeOutGame().Subscribe(
        engine::Delegate<std::int64_t>::FromCallable([&](std::int64_t) {
            OfflineReport& report = offlineReports.back();
            if (money) report.moneyAfter = money->GetCurrency();
            if (auto* fuel = game::FuelSystem::Instance()) report.fuelAfter = fuel->GetFuel();
        }));

    RunEnd end;
    if (options.realtime) {
        // At the pace of a phone: 60 frames a second of real time, a status line every 5 s.
        app.SetTargetFrameRate(60);
        engine::SteadyPacer pacer;
        const double start = pacer.NowSeconds();
        double last = start;
        double nextStatus = start + 5;
        engine::RunFrameLoop(app, pacer, [&] {
            const double now = pacer.NowSeconds();
            clock.Play(now - last);
            last = now;
            end.playedSeconds = now - start;
            if (now >= nextStatus) {
                nextStatus += 5;
                std::cout << "  " << DurationInWords(WholeSeconds(now - start)) << ": money "
                          << Money(money) << ", fuel "
                          << Long(game::FuelSystem::Instance()->GetFuel()) << std::endl;
            }
            return now - start < options.seconds && !stopSignal;
        });
    } else {
        ProgressLines progress(options.progressSeconds, options.seconds);
        constexpr double kFrame = 1.0 / 32.0;  // binary-exact, so seconds add up without drift
        engine::ManualTimeSource realTime;     // as fast as possible: each frame "lasts" kFrame
        engine::FrameTicker ticker(app, realTime);
        double t = 0;
        for (; t + kFrame <= options.seconds + 1e-9 && !stopSignal; t += kFrame) {
            clock.Play(kFrame);
            realTime.AdvanceSeconds(kFrame);
            ticker.Tick();
            progress.Update(t + kFrame, money);
        }
        end.playedSeconds = t;
    }
    end.stoppedBy = stopSignal;

    PrintSummary(boot.scene().game, options, end, player, offlineReports, *analytics,
                 analyticsBefore);
    if (!options.save) {
        std::cout << "save: none (--no-save)\n";
    } else if (sqlite && !sqlite->IsPersistent()) {
        std::cout << "save: none; the progress lived in memory only (the log says why)\n";
    } else {
        std::cout << "save: " << saveFile.string() << "\n";
    }
    app.Quit();
    return 0;
}
