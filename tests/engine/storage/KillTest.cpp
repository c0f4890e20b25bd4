#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/SpawnedProgram.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t Parse(const std::string& text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A child counts the money up, reporting each value after its set returned; it is killed at
// random moments. Every reported value must be on disk afterwards, and the file intact.
TEST(SqliteSaveStoreKill, ReportedValuesSurviveSigkillAndTheFileStaysIntact) {
    testing_support::TempFolder folder;
    const fs::path file = folder / "save.db";
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> runMilliseconds(2, 50);

    std::uint64_t stored = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The writer child (tests/support/programs/kill_writer.cpp) prints each value after
        // its set returned.
        testing_support::SpawnedProgram writer({MT_PROGRAM_kill_writer, file.string()});
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.AwaitLines(1, std::chrono::seconds(10)));
        std::this_thread::sleep_for(std::chrono::milliseconds(runMilliseconds(random)));
        writer.Kill();

        std::vector<std::uint64_t> reported;
        for (const std::string& line : writer.Lines()) reported.push_back(Parse(line));
        ASSERT_FALSE(reported.empty());
        for (std::size_t i = 0; i < reported.size(); ++i) {
            ASSERT_EQ(reported[i], stored + 1 + i) << "the child did not continue from the save";
        }

        engine::Log log;
        engine::SqliteSaveStore store(file, log);
        const std::uint64_t now = Parse(store.GetString("Currency_Money", "0"));
        // The kill can land after a set committed but before the child printed it: then the
        // file holds one more than was reported. Anything less is a lost save.
        const std::uint64_t last = reported.back();
        EXPECT_TRUE(now == last || now == last + 1)
            << "stored " << now << ", last reported " << last;
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        for (const auto& line : log.Lines()) ADD_FAILURE() << "logged: " << line.text;
        stored = now;
    }
    EXPECT_GE(stored, 30u);
}

}  // namespace
