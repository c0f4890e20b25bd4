/*
 * Checks that moving a save aside renames the file and its companions together and keeps their
 * bytes. The tests lay out plain files in a temporary folder, without a real database, call the
 * static SetAside, then look for the contents under the path it returns. Old names must be free
 * afterwards, a missing file must not stop its companions, and repeated calls must not overwrite
 * earlier results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSaveStore;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// What a new game does with the old save: everything SQLite pairs with the file must move, or
// a log left behind would be replayed into the new save.
TEST(SetAside, MovesTheFileAndEveryCompanionUnchanged) {
    // Each companion holds its own suffix as its content, so a log that ended up under the wrong
    // name would show in the comparison below.
    TempFolder folder;
    const fs::path file = folder / "save.db";
    WriteBytes(file, "file");
    for (const char* suffix : kCompanions) WriteBytes(file.string() + suffix, suffix);

    const auto result = SqliteSaveStore::SetAside(file, "old");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.aside.filename().string().starts_with("save.db.old-"));
    EXPECT_EQ(ReadBytes(result.aside), "file");
    for (const char* suffix : kCompanions) {
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
        EXPECT_EQ(ReadBytes(result.aside.string() + suffix), suffix);
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST(SetAside, MovesCompanionsEvenWhenTheFileIsGone) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    WriteBytes(file.string() + "-wal", "log");

    const auto result = SqliteSaveStore::SetAside(file, "old");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(ReadBytes(result.aside.string() + "-wal"), "log");
}

TEST(SetAside, NothingThereIsNothingToDo) {
    TempFolder folder;
    const auto result = SqliteSaveStore::SetAside(folder / "save.db", "old");
    EXPECT_TRUE(result.ok);
    // Success with an empty path tells the caller that nothing was moved.
    EXPECT_TRUE(result.aside.empty());
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SetAside, TwoInTheSameSecondGetTheirOwnNames) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    WriteBytes(file, "first");
    const auto first = SqliteSaveStore::SetAside(file, "old");
    // The first call freed the name, so a second save can take it. Both calls use the same tag,
    // usually within one second, so a name built from those alone would collide.
    WriteBytes(file, "second");
    const auto second = SqliteSaveStore::SetAside(file, "old");
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_NE(first.aside, second.aside);
    EXPECT_EQ(ReadBytes(first.aside), "first");
    EXPECT_EQ(ReadBytes(second.aside), "second");
}

}  // namespace
