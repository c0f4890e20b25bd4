// The rolling copies in backups/: made at quit and while playing, only when the save changed,
// the newest few kept; recovery from them is in SaveFileOpeningTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveStore;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The backup files, oldest first (their names count up).
std::vector<fs::path> Backups(const fs::path& folder) {
    std::vector<fs::path> found;
    // With an error code the iterator does not throw when the folder does not exist; the loop then
    // has no entries and the result is empty.
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder / "backups", missing))
        if (entry.path().extension() == ".db") found.push_back(entry.path());
    // Directory order is unspecified. The sequence number is padded with zeros, so sorting by name
    // also sorts by age: save-00000002 comes before save-00000010.
    std::sort(found.begin(), found.end());
    return found;
}

std::string MoneyIn(const fs::path& backup) {
    engine::Log log;
    // The backup is opened as a save of its own; backupsKept = 0 keeps this look inside from
    // making copies beside it.
    SqliteSaveStore store(backup, log, {.backupsKept = 0});
    return store.GetString("Currency_Money", "none");
}

TEST(RollingBackups, QuittingCopiesAChangedSaveAndOnlyAChangedOne) {
    TempFolder folder;
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log);
        EXPECT_EQ(store.BackupFolder(), folder / "backups");
        // The store is destroyed at the end of this block, which stands for quitting the game and
        // is when the copy is made.
        store.SetString("Currency_Money", "10");
    }
    ASSERT_EQ(Backups(folder.Path()).size(), 1u);
    EXPECT_EQ(MoneyIn(Backups(folder.Path())[0]), "10");

    { SqliteSaveStore unchanged(folder / "save.db", log); }
    EXPECT_EQ(Backups(folder.Path()).size(), 1u) << "a session that changed nothing made a copy";

    {
        SqliteSaveStore store(folder / "save.db", log);
        store.SetString("Currency_Money", "20");
    }
    const auto backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 2u);
    // The newest copy sorts last, so index 1 is the one from the second changed session.
    EXPECT_EQ(MoneyIn(backups[1]), "20");
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(RollingBackups, WhilePlayingCopiesAreMadeEveryIntervalAndTheNewestAreKept) {
    TempFolder folder;
    engine::Log log;
    std::string last;
    {
        SqliteSaveStore store(folder / "save.db", log,
                              {.backupInterval = std::chrono::milliseconds(5), .backupsKept = 3});
        // Until the fifth copy exists (its sequence number shows in its name), at most 20 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Each pass stores a different number, so there is always a change for the next interval
        // to copy. The deadline ends the loop even if the copies never come.
        for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
            last = std::to_string(i);
            store.SetString("Currency_Money", last);
            const auto backups = Backups(folder.Path());
            // Compared as text: a full name such as save-00000005-... is longer than this prefix
            // and so sorts after it, as do higher numbers.
            if (!backups.empty() && backups.back().filename().string() >= "save-00000005") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    const auto backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 3u);
    // If the loop stops at copy 5 and quitting adds copy 6, the three kept are 4, 5 and 6.
    EXPECT_GE(backups.front().filename().string(), "save-00000004") << "old copies were kept";
    EXPECT_EQ(MoneyIn(backups.back()), last) << "the copy at quit is not the last state";
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(RollingBackups, ASessionThatStopsChangingStopsCopying) {
    TempFolder folder;
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log,
                              {.backupInterval = std::chrono::milliseconds(5), .backupsKept = 8});
        store.SetString("Currency_Money", "1");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits for the first copy instead of a set time, since its moment varies; if the deadline
        // passes first, the assertion below fails.
        while (Backups(folder.Path()).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(Backups(folder.Path()).size(), 1u);
        // Twenty intervals and more without a change, and then the quit.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Checked while the store is still open, so it covers the copies made at intervals; the
        // same check after the block covers the one at quit.
        EXPECT_EQ(Backups(folder.Path()).size(), 1u);
    }
    EXPECT_EQ(Backups(folder.Path()).size(), 1u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST(RollingBackups, HalfMadeCopiesGoAndOtherFilesStay) {
    TempFolder folder;
    fs::create_directories(folder / "backups");
    // The name a copy has while it is being written; its extension is .part, so Backups does not
    // count it.
    WriteBytes(folder / "backups" / "save-00000001-20240101-000000.db.part", "half");
    WriteBytes(folder / "backups" / "notes.txt", "the player's own");
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log);
        store.SetString("Currency_Money", "1");
    }
    EXPECT_FALSE(fs::exists(folder / "backups" / "save-00000001-20240101-000000.db.part"));
    // Cleaning up goes by name, so a file that is not one of the store's copies is left alone.
    EXPECT_TRUE(fs::exists(folder / "backups" / "notes.txt"));
    EXPECT_EQ(Backups(folder.Path()).size(), 1u);
}

TEST(RollingBackups, NoneAreMadeWhenTurnedOff) {
    TempFolder folder;
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log, {.backupsKept = 0});
        store.SetString("Currency_Money", "1");
    }
    // Not even an empty folder may appear.
    EXPECT_FALSE(fs::exists(folder / "backups"));
}

}  // namespace
