// The game scene on the real save store, killed with SIGKILL at random moments while a
// scripted player taps, buys, fills, idles and comes back from time away. Whatever moment the
// kill hits, the reopened save holds the state before the action it interrupted or the state
// after it: never the price paid with the old level, never a second's money paid with its
// fuel still in the tank.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/economy/FuelSystem.h"
#include "game/scenes/GameScene.h"
#include "tests/engine/storage/SpawnedProgram.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SpawnedProgram;
using testing_support::TempFolder;

// Save key -> value, as the player prints it or as a start of the game would load it.
using State = std::map<std::string, std::string>;

struct Report {
    std::string line;
    std::string action;
    State state;
};

// "<n> <action> <key>=<value>...": one action the player completed and what the game held.
std::optional<Report> ParseReport(const std::string& line) {
    std::istringstream in(line);
    std::string index;
    Report report{line, {}, {}};
    if (!(in >> index >> report.action) || index == "complaint") return std::nullopt;
    for (std::string field; in >> field;) {
        const auto equals = field.find('=');
        if (equals == std::string::npos) return std::nullopt;
        report.state[field.substr(0, equals)] = field.substr(equals + 1);
    }
    return report;
}

// What a start of the game reads from the store, each value defaulting as the game does when
// its key is absent.
State StoredState(engine::SaveStore& store) {
    const game::scenes::SiteRecords& tables = game::scenes::GameSiteRecords();
    State state;
    const auto text = [&](const std::string& key, const std::string& absent) {
        state[key] = store.GetString(key, absent);
    };
    const auto number = [&](const std::string& key) {
        state[key] = std::to_string(store.GetInt(key, 0));
    };
    text("Currency_" + tables.moneyName, tables.moneyStart);
    text("Currency_" + tables.premiumName, tables.premiumStart);
    text(game::FuelSystem::kFuelKey, std::to_string(tables.startFuel));
    number(game::FuelSystem::kLevelKey);
    for (const auto& mine : tables.mines) {
        text(mine.name + "_Purchased", "FALSE");
        for (const auto& piece : mine.equipment) number(piece.name + "_LVL");
    }
    return state;
}

// The keys on which the save holds neither the state before the action nor the one after.
std::string Torn(const Report& before, const Report& after, const State& stored) {
    std::string what = "the save holds a torn '" + after.action + "':";
    for (const auto& [key, value] : stored) {
        const auto at = [&](const State& state) {
            const auto found = state.find(key);
            return found == state.end() ? std::string("(none)") : found->second;
        };
        if (value != at(before.state) || value != at(after.state))
            what += "\n  " + key + ": before " + at(before.state) + ", after " + at(after.state) +
                    ", on disk " + value;
    }
    return what;
}

std::vector<Report> Reports(const std::vector<std::string>& lines) {
    std::vector<Report> reports;
    for (const std::string& line : lines) {
        const auto report = ParseReport(line);
        if (!report) {
            ADD_FAILURE() << "the player said: " << line;
            break;
        }
        reports.push_back(*report);
    }
    return reports;
}

}  // namespace

TEST(GameSceneKill, AfterASigkillTheSaveHoldsEveryActionWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> runMilliseconds(1, 15);
    constexpr int kRounds = 80;
    {
        // A player with a fortune saved up, so that most purchases go through and the kills
        // often land inside one.
        engine::Log log;
        engine::SqliteSaveStore store(file, log, {.backupsKept = 0});
        store.SetString("Currency_" + game::scenes::GameSiteRecords().moneyName,
                        "1" + std::string(80, '0'));
    }

    int killedBeforeACommit = 0;
    int killedAfterACommit = 0;
    std::map<std::string, int> actions;
    int purchases = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The save as this round found it: a replay from it learns what the killed action did.
        const std::optional<std::string> startBytes =
            fs::exists(file) ? std::optional(testing_support::ReadBytes(file)) : std::nullopt;
        const std::string seed = std::to_string(round + 1);
        std::vector<Report> reports;
        {
            SpawnedProgram player({MT_PROGRAM_kill_player, file.string(), seed});
            ASSERT_TRUE(player.Started());
            ASSERT_TRUE(player.AwaitLines(1, std::chrono::seconds(10))) << "the game did not start";
            player.ReadFor(std::chrono::milliseconds(runMilliseconds(random)));
            player.Kill();
            reports = Reports(player.Lines());
        }
        ASSERT_FALSE(reports.empty());
        for (std::size_t i = 1; i < reports.size(); ++i) {
            ++actions[reports[i].action.substr(0, reports[i].action.find(':'))];
            if (reports[i].action.starts_with("buy:") && reports[i].state != reports[i - 1].state)
                ++purchases;
        }

        State stored;
        {
            engine::Log log;
            // No backup of its own: this store only looks.
            engine::SqliteSaveStore store(file, log, {.backupsKept = 0});
            EXPECT_EQ(store.IntegrityCheck(), "ok");
            stored = StoredState(store);
            for (const auto& line : log.Lines())
                if (line.level != engine::LogLevel::Info) ADD_FAILURE() << "logged: " << line.text;
        }
        ASSERT_EQ(stored.size(), reports.back().state.size()) << "the player prints other keys";
        if (stored == reports.back().state) {
            ++killedBeforeACommit;
            continue;
        }

        // The kill came after the next action committed and before it was printed, or in the
        // middle of it: play the round again from the same save up to that action to see.
        TempFolder replayFolder;
        const fs::path replayFile = replayFolder / "save.db";
        if (startBytes) testing_support::WriteBytes(replayFile, *startBytes);
        SpawnedProgram replay(
            {MT_PROGRAM_kill_player, replayFile.string(), seed, std::to_string(reports.size())});
        ASSERT_TRUE(replay.Started());
        ASSERT_TRUE(replay.AwaitExit(std::chrono::seconds(30))) << "the replay did not finish";
        const std::vector<Report> replayed = Reports(replay.Lines());
        ASSERT_EQ(replayed.size(), reports.size() + 1);
        for (std::size_t i = 0; i < reports.size(); ++i)
            ASSERT_EQ(replayed[i].line, reports[i].line) << "the replay took another course";
        if (stored == replayed.back().state) {
            ++killedAfterACommit;
        } else {
            ADD_FAILURE() << Torn(reports.back(), replayed.back(), stored);
        }
    }

    // The kills fell across every kind of action, purchases that went through among them.
    for (const char* kind : {"tap", "buy", "fill", "idle", "away"}) EXPECT_GT(actions[kind], 0);
    EXPECT_GT(purchases, 0);
    RecordProperty("killedBeforeACommit", killedBeforeACommit);
    RecordProperty("killedAfterACommit", killedAfterACommit);
}
