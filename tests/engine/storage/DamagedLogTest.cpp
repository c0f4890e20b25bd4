// A log with damaged frames: SQLite drops the commits from the damaged frame on without a word,
// and the log is gone once the save is open. The store keeps a copy first and says so.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveStore;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr int kCommits = 20;

// A save whose last kCommits lone sets of "Counter" (1, 2, ...) live in its log alone.
void SaveWithALog(const fs::path& file) {
    const auto writer = testing_support::RunInChild(
        [&](int) -> std::string {
            engine::Log log;
            SqliteSaveStore store(file, log, {.backupsKept = 0});
            for (int i = 1; i <= kCommits; ++i) store.SetInt("Counter", i);
            raise(SIGKILL);
            return {};
        },
        /*unprivileged=*/false);
    ASSERT_TRUE(writer.killed);
}

std::vector<fs::path> Kept(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("save.db.wal-kept-"))
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST(SqliteSaveStoreLog, ALogWithADamagedFrameIsKeptAsItWasAndTheLossIsSaidInOneLine) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    SaveWithALog(file);
    std::string wal = ReadBytes(file.string() + "-wal");
    const std::size_t pageSize =
        (static_cast<unsigned char>(wal[10]) << 8) | static_cast<unsigned char>(wal[11]);
    const std::size_t frames = (wal.size() - 32) / (24 + pageSize);
    ASSERT_GT(frames, static_cast<std::size_t>(kCommits) / 2);
    // A byte of a page in the middle of the log.
    wal[32 + (frames - kCommits / 2) * (24 + pageSize) + 24 + 100] ^= 0x5A;
    WriteBytes(file.string() + "-wal", wal);

    engine::Log log;
    SqliteSaveStore store(file, log, {.backupsKept = 0});
    EXPECT_LT(store.GetInt("Counter"), kCommits) << "SQLite dropped what followed the damage";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("frames but only"), std::string::npos)
        << log.Lines()[0].text;
    const auto kept = Kept(folder.Path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), wal) << "the copy is the log as it was, byte for byte";
    EXPECT_NE(log.Lines()[0].text.find(kept[0].string()), std::string::npos);
}

TEST(SqliteSaveStoreLog, ASoundLogIsKeptSilentlyAndOnlyTheNewestThreeCopiesStay) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    for (const char* old : {"20000101-000000", "20000102-000000", "20000103-000000"})
        WriteBytes(folder / ("save.db.wal-kept-" + std::string(old)), "old");
    SaveWithALog(file);
    const std::string wal = ReadBytes(file.string() + "-wal");

    engine::Log log;
    SqliteSaveStore store(file, log, {.backupsKept = 0});
    EXPECT_EQ(store.GetInt("Counter"), kCommits);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    const auto kept = Kept(folder.Path());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].filename(), "save.db.wal-kept-20000102-000000");
    EXPECT_EQ(ReadBytes(kept[2]), wal);
}

}  // namespace
