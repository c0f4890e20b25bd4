/*
 * Runs the built headless runner as a child process and judges it by its exit code, its two output
 * streams and the files it leaves. Each test works in a temporary folder of its own, and where a
 * test runs the program more than once on one folder, the later run picks up the save of the
 * earlier one. Between runs the tests open the save directly, to plant a last moment or to read a
 * value back. Such a store is closed again before the next child starts, so the two do not hold
 * the file together.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "game/time/TimeOutGame.h"
#include "tests/apps/RunnerChild.h"
#include "tests/engine/storage/TempFolder.h"

using testing_support::RunnerChild;
using testing_support::RunRunner;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The seconds of the first offline report in a summary: "... (-7199 s)".
std::int64_t FirstReportSeconds(const std::string& summary) {
    const auto line = summary.find("offline report:");
    if (line == std::string::npos) return INT64_MIN;
    const auto open = summary.find('(', line);
    // The number starts right after the bracket and stoll stops at the first character that is no
    // digit, so "(-7199 s)" gives -7199 with its sign.
    return std::stoll(summary.substr(open + 1));
}

// Plants the moment as decimal text under the game's own key, creating the save if the folder has
// none. The store closes on return, before the runner is started.
void StoreLastMoment(const fs::path& folder, std::int64_t ticks) {
    engine::Log log;
    engine::SqliteSaveStore store(engine::SqliteSaveStore::DefaultPath(folder), log);
    store.SetString(game::TimeOutGame::kSaveKey, std::to_string(ticks));
}

// The fallback "none" lets a caller tell a missing key from a stored moment.
std::string StoredLastMoment(const fs::path& folder) {
    engine::Log log;
    engine::SqliteSaveStore store(engine::SqliteSaveStore::DefaultPath(folder), log);
    return store.GetString(game::TimeOutGame::kSaveKey, "none");
}

constexpr std::int64_t kHour = 3600 * engine::Clock::kTicksPerSecond;

}  // namespace

// Code 0 goes with help, 2 with options that cannot be accepted and 1 with a folder that cannot
// hold a save.
TEST(MiningHeadless, HelpAndBadOptionsAndUnusableFoldersExitWithTheirCodes) {
    TempFolder temp;
    // A plain file stands where a folder is needed, once as the data folder itself and once as its
    // parent.
    testing_support::WriteBytes(temp / "a-file", "not a folder");
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> environment;
        int exitCode;
        const char* says;  // on stdout for 0, on stderr otherwise
    } cases[] = {
        {{"--help"}, {}, 0, "--taps-per-second"},
        {{"--seed", "1e12"}, {}, 2, "'1e12' is not a whole number"},
        {{"--seconds", "1e30"}, {}, 2, "out of range"},
        {{"--away", "1e18"}, {}, 2, "out of range"},
        {{"--taps-per-second", "nan"}, {}, 2, "is not a number"},
        {{"--no-save", "--new-game"}, {}, 2, "--no-save keeps no save"},
        {{"--data-dir", (temp / "a-file").string()}, {}, 1, "it is a file, not a folder"},
        {{"--data-dir", (temp / "a-file" / "save").string()}, {}, 1, "cannot be created"},
        // Nobody may create files in /proc, root included, and it holds no save.
        {{"--data-dir", "/proc"}, {}, 1, "cannot be written"},
        {{}, {"MINING_TYCOON_DATA_DIR=" + (temp / "a-file").string()}, 1, "is a file"},
    };
    for (const auto& c : cases) {
        const auto result = RunRunner(c.args, c.environment);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.says << "\n" << result.err;
        if (c.exitCode == 0) {
            EXPECT_TRUE(Has(result.out, c.says)) << result.out;
        } else {
            EXPECT_TRUE(Has(result.err, c.says)) << result.err;
            EXPECT_EQ(result.out, "") << c.says;  // no summary of a run that did not happen
        }
        // The folder cases must give the general sentence as well as the particular reason matched
        // above.
        if (c.exitCode == 1) {
            EXPECT_TRUE(Has(result.err, "cannot hold a save")) << result.err;
        }
    }
}

TEST(MiningHeadless, NoSaveLeavesNothingOnDiskAndASeededRunPrintsTheSameTwice) {
    TempFolder temp;
    for (const char* folder : {"home", "xdg", "data", "work"})
        fs::create_directories(temp / folder);
    // Home, the XDG folder, the game's data folder and the working folder all lie inside the
    // temporary one, so a file written to one of these places turns up in the scan at the end.
    const std::vector<std::string> environment = {
        "HOME=" + (temp / "home").string(), "XDG_DATA_HOME=" + (temp / "xdg").string(),
        "MINING_TYCOON_DATA_DIR=" + (temp / "data").string()};
    const std::vector<std::string> args = {"--no-save", "--seed", "7", "--seconds", "300"};
    const auto first = RunRunner(args, environment, temp / "work");
    const auto second = RunRunner(args, environment, temp / "work");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(second.exitCode, 0) << second.err;
    // Only stdout has to repeat exactly; progress lines go to stderr and are not compared.
    EXPECT_EQ(first.out, second.out);
    EXPECT_TRUE(Has(first.out, "played 5 minutes of game time (no save)")) << first.out;
    EXPECT_TRUE(Has(first.out, "save: none (--no-save)")) << first.out;
    std::vector<std::string> left;
    // Folders are passed over because the test made some itself; a single file is enough to fail.
    for (const auto& entry : fs::recursive_directory_iterator(temp.Path()))
        if (!entry.is_directory()) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST(MiningHeadless, TheSummarySaysWhatItListsInWords) {
    TempFolder temp;
    const auto result =
        RunRunner({"--data-dir", temp.Path().string(), "--seed", "3", "--seconds", "900"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 900 seconds are 15 minutes. The line break right after "time" also rules out a suffix such
    // as the "(no save)" of the test above.
    EXPECT_TRUE(Has(result.out, "played 15 minutes of game time\n")) << result.out;
    EXPECT_TRUE(Has(result.out, "  last 8 of ")) << result.out;
    EXPECT_TRUE(Has(result.out, " purchases:\n    at ")) << result.out;
    EXPECT_TRUE(Has(result.out, "longest wait between purchases: ")) << result.out;
    EXPECT_TRUE(Has(result.out, "save: " + (temp / "save.db").string())) << result.out;
    EXPECT_TRUE(fs::exists(temp / "analytics.jsonl"));
}

TEST(MiningHeadless, SigintAndSigtermEndALongRunWithItsSummaryAndItsSave) {
    for (const int signal : {SIGINT, SIGTERM}) {
        TempFolder temp;
        // 3155760000 seconds are 36525 days of 86400 seconds, far more than the run can finish
        // before the signal. The short progress interval keeps the wait for the first line brief.
        RunnerChild child({"--data-dir", temp.Path().string(), "--seconds", "3155760000", "--seed",
                           "5", "--progress", "0.05"});
        ASSERT_TRUE(child.Started());
        // A progress line shows the run is well inside its frames.
        ASSERT_TRUE(child.AwaitError("progress: ", std::chrono::seconds(30)));
        child.Signal(signal);
        const auto result = child.Finish();
        // Zero shows that the runner caught the signal and ended by itself; a child killed by a
        // signal reads -1.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
        EXPECT_TRUE(Has(result.out, " of the 36525 days of game time asked, stopped by " + name))
            << result.out;
        EXPECT_TRUE(Has(result.out, "save: " + (temp / "save.db").string())) << result.out;
        EXPECT_TRUE(Has(result.err, " of 36525 days played (")) << result.err;
        // The clock's moment was kept; the game went on writing it to the end.
        EXPECT_NE(StoredLastMoment(temp.Path()), "none");
    }
}

TEST(MiningHeadless, ASaveAheadOfTheRealClockIsReportedOnceAsANegativeAbsence) {
    // The report is the real clock minus the stored moment, so a lead of 7200 seconds reads about
    // -7200. The bounds leave a few seconds for the time that passes between planting the moment
    // and the runner reading the clock, as in -7200 to -7190.
    const struct {
        const char* what;
        std::int64_t lead;  // of the stored moment over the real clock
        std::int64_t lowest, highest;
    } cases[] = {
        {"two hours ahead", 2 * kHour, -7200, -7190},
        {"an hour behind", -kHour, 3595, 3610},
        // Near the end of the tick range: a huge negative count, never an overflow.
        {"at the end of time", 0, INT64_MIN, -800'000'000'000},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        // A lead of 0 does not mean "now" here: it marks the row that stores a moment 5 ticks
        // below the largest value.
        StoreLastMoment(temp.Path(),
                        c.lead == 0 ? INT64_MAX - 5 : engine::SystemClock().NowTicks() + c.lead);
        const std::vector<std::string> args = {
            "--data-dir", temp.Path().string(), "--seconds", "5", "--seed", "1"};
        const auto first = RunRunner(args);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::int64_t reported = FirstReportSeconds(first.out);
        EXPECT_GE(reported, c.lowest) << c.what << "\n" << first.out;
        EXPECT_LE(reported, c.highest) << c.what << "\n" << first.out;
        // The next run is back on the real clock: only this short run's own lead is left.
        const auto second = RunRunner(args);
        ASSERT_EQ(second.exitCode, 0) << second.err;
        // The first run plays its 5 seconds faster than real time, so the moment it stores can be
        // up to 5 seconds ahead and this run reports about -5. Had the planted lead of two hours
        // survived, it would still read near -7200.
        EXPECT_GE(FirstReportSeconds(second.out), -6) << c.what << "\n" << second.out;
        EXPECT_LE(FirstReportSeconds(second.out), 5) << c.what << "\n" << second.out;
    }
}

TEST(MiningHeadless, ACenturyAwayIsPaidAndReportedWithoutOverflow) {
    TempFolder temp;
    const std::vector<std::string> dir = {"--data-dir", temp.Path().string(), "--seed", "2"};
    auto args = dir;
    args.insert(args.end(), {"--seconds", "60"});
    // This run makes the save from which the absence is counted.
    ASSERT_EQ(RunRunner(args).exitCode, 0);
    args = dir;
    args.insert(args.end(), {"--seconds", "5", "--away", "3155760000"});
    const auto result = RunRunner(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has(result.out, "after 36525 days away")) << result.out;
    // The first run's 60 seconds of game time may have put its stored moment that far ahead of the
    // real clock, which shortens the absence. The 70 covers those 60 seconds and leaves 10 to
    // spare, so the lowest accepted value is 3155759930.
    EXPECT_GE(FirstReportSeconds(result.out), 3'155'760'000 - 70) << result.out;
    EXPECT_LE(FirstReportSeconds(result.out), 3'155'760'000) << result.out;
}

TEST(MiningHeadless, WhatTheStoreFindsAtOpeningReachesTheTerminal) {
    TempFolder temp;
    // A SQLite file begins with a fixed header, which these repeated bytes lack, so the store
    // cannot read this as a database. The runner still has to play and exit with 0, while naming
    // the file on stderr.
    testing_support::WriteBytes(temp / "save.db", std::string(4096, '\x5A'));
    const auto result = RunRunner({"--data-dir", temp.Path().string(), "--seconds", "2"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(Has(result.err, (temp / "save.db").string())) << result.err;
}

TEST(MiningHeadless, ASaveExportsImportsBackAndABadDocumentChangesNothing) {
    TempFolder temp;
    const std::string dir = (temp / "data").string();
    // The data folder does not exist yet; the runner creates it.
    ASSERT_EQ(RunRunner({"--data-dir", dir, "--seconds", "30", "--seed", "5"}).exitCode, 0);
    const fs::path document = temp / "save.json";
    const auto exported = RunRunner({"--data-dir", dir, "--export", document.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The lambda closes the store before the next child runs. The amount is kept as text, so the
    // later comparison is exact.
    const std::string money = [&] {
        engine::Log log;
        engine::SqliteSaveStore store(engine::SqliteSaveStore::DefaultPath(dir), log);
        return store.GetString("Currency_Money");
    }();
    // An empty amount would let the last comparison pass on a save that holds no money at all.
    ASSERT_FALSE(money.empty());

    // A document that is not a save is refused whole; the save keeps its money.
    testing_support::WriteBytes(temp / "bad.json", R"({"format":"something-else"})");
    const auto refused = RunRunner({"--data-dir", dir, "--import", (temp / "bad.json").string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Has(refused.err, "The current save is unchanged")) << refused.err;

    // Play on, then bring the exported save back: the money is the exported one again, and
    // the save as it was before the import is kept beside it.
    ASSERT_EQ(RunRunner({"--data-dir", dir, "--seconds", "30", "--seed", "6"}).exitCode, 0);
    const auto imported = RunRunner({"--data-dir", dir, "--import", document.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(Has(imported.out, "the previous one is kept as")) << imported.out;
    engine::Log log;
    engine::SqliteSaveStore store(engine::SqliteSaveStore::DefaultPath(dir), log);
    EXPECT_EQ(store.GetString("Currency_Money"), money);
    bool keptCopy = false;
    // Only the start of the name is fixed; what follows the last dash is left open.
    for (const auto& entry : fs::directory_iterator(dir))
        keptCopy |= entry.path().filename().string().starts_with("save.db.before-import-");
    EXPECT_TRUE(keptCopy);
}

TEST(MiningHeadless, ANewGameMovesTheSaveAndEveryCompanionAside) {
    TempFolder temp;
    const fs::path dir = temp / "data";
    ASSERT_EQ(RunRunner({"--data-dir", dir.string(), "--seconds", "5"}).exitCode, 0);
    // SQLite looks for a rollback journal under exactly this name. One left beside a new save.db
    // could be taken for its own and played back into it, so it has to move with the old save.
    testing_support::WriteBytes(dir / "save.db-journal", "left by a crash");
    const auto fresh = RunRunner({"--data-dir", dir.string(), "--new-game", "--seconds", "1"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(Has(fresh.out, "previous save moved to")) << fresh.out;
    EXPECT_FALSE(fs::exists(dir / "save.db-journal"));
    int movedJournals = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        movedJournals += entry.path().filename().string().ends_with("-journal");
    EXPECT_EQ(movedJournals, 1);
}
