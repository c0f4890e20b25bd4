// A disk that fills up, played in a child process whose file-size limit stands in for the
// disk: files may not grow past it, as on a full disk, and raising it is space coming back.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveStore;
using testing_support::TempFolder;

std::uintmax_t SizeOr0(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return error ? 0 : size;
}

// The log may not grow from here on, nor any file past its size: the next commit fails.
void FillDisk(const fs::path& save) {
    signal(SIGXFSZ, SIG_IGN);
    const std::uintmax_t largest = std::max(SizeOr0(save.string() + "-wal"), std::uintmax_t{1});
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(largest);
    setrlimit(RLIMIT_FSIZE, &limit);
}

void FreeSpace() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(SqliteSaveStoreFullDisk, ActionsThatFailedToCommitGoInWithTheNextCommitAfterSpaceReturns) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    const auto child = testing_support::RunInChild(
        [&](int) -> std::string {
            engine::Log log;
            SqliteSaveStore store(file, log, {.backupsKept = 0});
            {
                engine::SaveTransaction purchase(store);
                store.SetString("Currency_Money", "1000");
                store.SetInt("Mine1_Dumper_LVL", 1);
            }
            FillDisk(file);
            for (int level = 2; level <= 7; ++level) {
                engine::SaveTransaction purchase(store);
                store.SetString("Currency_Money", std::to_string(1000 - 100 * level));
                store.SetInt("Mine1_Dumper_LVL", level);
            }
            store.DeleteKey("Gift");
            if (!log.Contains(engine::LogLevel::Error, "failed to commit")) {
                std::string said = "never full:";
                for (const auto& line : log.Lines()) said += "\n" + line.text;
                return said + "\nwal " + std::to_string(SizeOr0(file.string() + "-wal"));
            }
            FreeSpace();
            // The next action after the space came back: a tap that sets the money only.
            store.SetString("Currency_Money", "301");
            raise(SIGKILL);
            return {};
        },
        /*unprivileged=*/false);
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.killed) << child.output;

    engine::Log log;
    SqliteSaveStore store(file, log, {.backupsKept = 0});
    // The game's state before it was killed: the six levels it paid for, and the tap.
    EXPECT_EQ(store.GetString("Currency_Money"), "301");
    EXPECT_EQ(store.GetInt("Mine1_Dumper_LVL"), 7);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

TEST(SqliteSaveStoreFullDisk, AStartOnAFullDiskWithALogButNoSharedMemoryPlaysTheSaveReadOnly) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    // Progress that lives in the log alone: the writer was killed before any checkpoint.
    const auto writer = testing_support::RunInChild(
        [&](int) -> std::string {
            engine::Log log;
            SqliteSaveStore store(file, log, {.backupsKept = 0});
            store.SetString("Currency_Money", "241000000000000");
            store.SetInt("Mine1_Dumper_LVL", 9);
            raise(SIGKILL);
            return {};
        },
        /*unprivileged=*/false);
    ASSERT_TRUE(writer.killed);
    ASSERT_GT(SizeOr0(file.string() + "-wal"), 0u);
    fs::remove(file.string() + "-shm");

    const auto child = testing_support::RunInChild(
        [&](int) -> std::string {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &limit);
            engine::Log log;
            SqliteSaveStore store(file, log, {.backupsKept = 0});
            std::string said = store.GetString("Currency_Money", "none") + " " +
                               std::to_string(store.GetInt("Mine1_Dumper_LVL")) + " " +
                               (store.IsReadOnly() ? "read-only" : "not read-only") + "\n";
            for (const auto& line : log.Lines()) said += line.text + "\n";
            return said;
        },
        /*unprivileged=*/false);
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.output.substr(0, child.output.find('\n')), "241000000000000 9 read-only")
        << child.output;
    EXPECT_NE(child.output.find("is read-only ("), std::string::npos) << child.output;
}

}  // namespace
