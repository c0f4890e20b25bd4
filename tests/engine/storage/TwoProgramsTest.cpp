// Two programs on one save: the first holds it, a second plays read-only and says why, and a
// holder that dies lets the next one have it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/SpawnedProgram.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using testing_support::SpawnedProgram;

std::string FirstLine(SpawnedProgram& program) {
    if (!program.AwaitLines(1, 10s)) return "(nothing)";
    return program.Lines().front();
}

TEST(SqliteSaveStoreTwoPrograms, TheFirstHoldsTheSaveASecondPlaysReadOnlyAndADeadOneLetsGo) {
    testing_support::TempFolder folder;
    const std::string file = (folder / "save.db").string();

    SpawnedProgram first({MT_PROGRAM_hold_save, file, "first"});
    ASSERT_TRUE(first.Started());
    EXPECT_EQ(FirstLine(first), "kept ");

    SpawnedProgram second({MT_PROGRAM_hold_save, file, "second"});
    const std::string said = FirstLine(second);
    EXPECT_TRUE(said.starts_with("not-kept SaveStore: ")) << said;
    EXPECT_NE(said.find("is read-only (another program plays this save (process "),
              std::string::npos)
        << said;
    second.ReadFor(1500ms);  // it plays, and would write, for a while

    first.Kill();
    SpawnedProgram third({MT_PROGRAM_hold_save, file, "third"});
    EXPECT_EQ(FirstLine(third), "kept ");
    third.Kill();
    second.Kill();

    engine::Log log;
    engine::SqliteSaveStore store(file, log, {.backupsKept = 0});
    EXPECT_EQ(store.GetString("Owner"), "third") << "the second program never wrote";
    EXPECT_TRUE(store.IsPersistent());
}

}  // namespace
