/*
 * Runs the save store against real files and checks what survives reopening, damage, locks held by
 * others, sudden death and copying. Most tests prepare a folder, open a store in an inner scope so
 * that its destructor closes the database, then judge the result by the bytes on disk, a second
 * store or a separate SQLite connection. The log is part of the expected behaviour: healthy runs
 * must leave it empty, and a failure must leave a message naming what went wrong. Helpers build a
 * sound save and random bytes, from which the damaged files are made.
 */
#include "engine/storage/backends/SqliteSaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/OtherProgram.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SqliteSaveStore;
using testing_support::OtherProgram;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Keeps the error texts in log order and drops other levels, so a test can count errors even if
// warnings or information lines were logged too.
std::vector<std::string> Errors(const engine::Log& log) {
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

// The moved-aside saves in a folder; their companions (-wal, -shm) follow under the same name.
std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Companions share the prefix of the save they belong to. Without the two suffix checks a
        // save moved with its log would count twice, and the tests that expect exactly one would
        // fail.
        if (name.starts_with("save.db.broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// The page size sits in bytes 16-17 of the file's header, big-endian.
std::size_t PageSize(const std::string& fileBytes) {
    // Returns 0 when the header is too short to hold the field. Bytes 0x10 0x00 give (16 << 8) | 0
    // = 4096. The casts matter where char is signed: a byte of 0x80 or more would otherwise turn
    // negative and spoil the result.
    if (fileBytes.size() < 18) return 0;
    return (static_cast<unsigned char>(fileBytes[16]) << 8) |
           static_cast<unsigned char>(fileBytes[17]);
}

// A healthy save spanning many pages, closed cleanly so it is one self-contained file.
std::string HealthySaveBytes(const fs::path& folder) {
    const fs::path file = folder / "healthy.db";
    {
        // The store must be destroyed before the bytes are read, because until it closes, recent
        // sets may still sit in the log and not in the file.
        engine::Log log;
        SqliteSaveStore store(file, log);
        // 200 values of 300 characters are 60,000 bytes, so with 4096-byte pages the file needs at
        // least 15 pages, enough to cut or overwrite some and leave others whole.
        for (int i = 0; i < 200; ++i)
            store.SetString("Key" + std::to_string(i), std::string(300, '7'));
    }
    return ReadBytes(file);
}

TEST(SqliteSaveStore, ValuesSurviveReopening) {
    TempFolder folder;
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log);
        // Thirty digits do not fit a 64-bit integer, so this value survives only if it is kept as
        // text from end to end.
        store.SetString("Currency_Money", "123456789012345678901234567890");
        store.SetInt("Level", 7);
        store.SetString("Deleted", "x");
        store.DeleteKey("Deleted");
    }
    SqliteSaveStore store(folder / "save.db", log);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetString("Currency_Money"), "123456789012345678901234567890");
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_FALSE(store.HasKey("Deleted"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteSaveStore, CleanShutdownLeavesOneSelfContainedFile) {
    TempFolder folder;
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log);
        // Every set replaces the same key, so only the last value, 999, may be found later.
        for (int i = 0; i < 1000; ++i) store.SetInt("Tap", i);
    }
    EXPECT_FALSE(fs::exists(folder / "save.db-wal"));
    // The copy goes into a folder of its own with nothing beside it. If the last set were still in
    // a log, the copied file alone would not have it.
    fs::create_directory(folder / "copy");
    fs::copy_file(folder / "save.db", folder / "copy" / "save.db");

    SqliteSaveStore copy(folder / "copy" / "save.db", log);
    EXPECT_EQ(copy.GetInt("Tap"), 999);
}

// One kind of damage for the parameterised test below: a name for the test's title, a function
// that makes the bytes, and whether a log of random bytes lies beside the file.
struct DamagedCase {
    const char* name;
    // Makes the bad save's bytes; may use the folder to build a real save first.
    std::function<std::string(const fs::path& folder)> bytes;
    bool withLog = false;
};

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each call starts
// the generator again: RandomBytes(3000) equals the first 3000 bytes of RandomBytes(5000).
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The cases go from files that were never a database to damage that is harder to notice: a header
// cut short, a sound header with the pages after it missing, and a file of the right length with
// one bad page.
const DamagedCase kDamagedCases[] = {
    {"GarbageBytes", [](const fs::path&) { return RandomBytes(5000); }},
    {"GarbageBytesWithALog", [](const fs::path&) { return RandomBytes(5000); }, true},
    {"TextFile",
     [](const fs::path&) {
         std::string text;
         for (int i = 0; i < 100; ++i) text += "money=100\n";
         return text;
     }},
    {"TruncatedHeader",
     [](const fs::path& folder) { return HealthySaveBytes(folder).substr(0, 50); }},
    {"TruncatedAfterFirstPage",
     [](const fs::path& folder) {
         const std::string bytes = HealthySaveBytes(folder);
         // Keeps exactly the first page, so the header is whole but describes a database with many
         // more pages than the file has.
         return bytes.substr(0, PageSize(bytes));
     }},
    {"TruncatedInTheMiddle",
     [](const fs::path& folder) {
         std::string bytes = HealthySaveBytes(folder);
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"PageOverwritten",
     [](const fs::path& folder) {
         std::string bytes = HealthySaveBytes(folder);
         const std::size_t page = PageSize(bytes);
         // Replaces the second page only: with 4096-byte pages, bytes 4096 to 8191. The header and
         // the file's length stay as they were, so neither gives the damage away.
         bytes.replace(page, page, RandomBytes(page));
         return bytes;
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedSaveFile : public ::testing::TestWithParam<DamagedCase> {};

// For each damaged file the store must keep the old bytes under another name, report it in one
// error, and go on with an empty save that persists.
TEST_P(DamagedSaveFile, IsMovedAsideAndAFreshSaveStarts) {
    TempFolder folder;
    fs::create_directory(folder / "work");
    const std::string bad = GetParam().bytes(folder / "work");
    const std::string badLog = RandomBytes(3000);
    const fs::path file = folder / "save.db";
    WriteBytes(file, bad);
    if (GetParam().withLog) WriteBytes(folder / "save.db-wal", badLog);

    engine::Log log;
    {
        SqliteSaveStore store(file, log);
        EXPECT_TRUE(store.IsPersistent());
        // The default comes back, so the store did not take a value from the damaged file.
        EXPECT_EQ(store.GetString("Currency_Money", "none"), "none");
        store.SetString("Currency_Money", "5");
        EXPECT_EQ(store.IntegrityCheck(), "ok");
    }

    const auto moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message.
    EXPECT_TRUE(ReadBytes(moved[0]) == bad) << "the moved file's bytes changed";
    if (GetParam().withLog) {
        fs::path movedLog = moved[0];
        movedLog += "-wal";
        EXPECT_TRUE(ReadBytes(movedLog) == badLog) << "the moved log's bytes changed";
    }

    const auto errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    // The closing quote makes this match the original path itself. Without it, the longer path of
    // the moved file, which begins with the same text, would satisfy the check too.
    EXPECT_NE(errors[0].find(file.string() + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];

    // The fresh save is a real file, not the in-memory fallback.
    SqliteSaveStore reopened(file, log);
    EXPECT_EQ(reopened.GetString("Currency_Money"), "5");
    // The count is still one, so opening the fresh save reported no new error.
    EXPECT_EQ(Errors(log).size(), 1u);
}

// The empty prefix leaves titles that end in the case's name, such as
// IsMovedAsideAndAFreshSaveStarts/GarbageBytes. GoogleTest needs these names to be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(, DamagedSaveFile, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged file whose log still holds recent sets: SQLite would copy the log into the file
// when the last connection closes, so rejecting the file must not close it that way.
TEST(SqliteSaveStore, DamagedFileWithALogIsMovedAsideUntouched) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    engine::Log log;
    {
        // This first session closes cleanly, which puts its 200 values into the main file. The
        // next session then adds one set that is still in the log when the bytes are taken.
        SqliteSaveStore store(folder / "healthy.db", log);
        for (int i = 0; i < 200; ++i)
            store.SetString("Key" + std::to_string(i), std::string(300, '7'));
    }
    std::string bad;
    std::string badLog;
    {
        SqliteSaveStore store(folder / "healthy.db", log);
        store.SetString("Key0", "recent");
        // Both files are read while the store is open. Closing it would fold the log into the file
        // and remove it, and there would be no log left to test with.
        bad = ReadBytes(folder / "healthy.db");
        badLog = ReadBytes(folder / "healthy.db-wal");
    }
    ASSERT_FALSE(badLog.empty());
    const std::size_t page = PageSize(bad);
    // Overwrites the last page and leaves the length alone, so the header still agrees with the
    // file's size.
    bad.replace(bad.size() - page, page, RandomBytes(page));
    WriteBytes(file, bad);
    WriteBytes(folder / "save.db-wal", badLog);

    { SqliteSaveStore store(file, log); }

    const auto moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1u) << "the damage went unnoticed";
    fs::path movedLog = moved[0];
    movedLog += "-wal";
    EXPECT_TRUE(ReadBytes(moved[0]) == bad) << "the moved file's bytes changed";
    EXPECT_TRUE(ReadBytes(movedLog) == badLog) << "the moved log's bytes changed";
}

TEST(SqliteSaveStore, UnusableLocationKeepsValuesInMemory) {
    TempFolder folder;
    // A plain file stands where the path needs a folder, so no database can be created below it,
    // whatever rights the test runs with.
    WriteBytes(folder / "not-a-folder", "plain file");
    const fs::path file = folder / "not-a-folder" / "save.db";
    engine::Log log;

    SqliteSaveStore store(file, log);
    EXPECT_FALSE(store.IsPersistent());
    const auto errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];

    store.SetString("Currency_Money", "10");
    store.SetInt("Level", 3);
    store.DeleteKey("Level");
    EXPECT_EQ(store.GetString("Currency_Money"), "10");
    EXPECT_FALSE(store.HasKey("Level"));
    // Only the failed opening is an error; the sets and the delete that go to memory add none.
    EXPECT_EQ(Errors(log).size(), 1u);
    EXPECT_EQ(ReadBytes(folder / "not-a-folder"), "plain file");
}

TEST(SqliteSaveStore, AFailedWriteIsLoggedStaysReadableAndGoesInWithTheNextCommit) {
    TempFolder folder;
    engine::Log log;
    // The short timeout limits how long each blocked write waits for the lock before it fails.
    SqliteSaveStore store(folder / "save.db", log, {.busyTimeout = std::chrono::milliseconds(20)});
    store.SetString("Currency_Money", "old");
    store.SetInt("Level", 1);

    OtherProgram other(folder / "save.db");
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it
    // until the ROLLBACK below.
    ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetString("Currency_Money", "new");
    store.DeleteKey("Level");
    // The game goes on with what it set; the file still holds the old values.
    EXPECT_EQ(store.GetString("Currency_Money"), "new");
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore: failed to write 'Currency_Money': "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore: failed to delete 'Level': "));

    other.Run("ROLLBACK");
    // The lock is free again, but the failed set and delete are not repeated here. This unrelated
    // set is the next commit, which must carry them into the file.
    store.SetInt("Other", 5);
    ASSERT_TRUE(store.BackupTo(folder / "copy.db"));
    // A second store reads the copy, so these checks see what was written and not what the first
    // store remembers.
    SqliteSaveStore copy(folder / "copy.db", log, {.backupsKept = 0});
    EXPECT_EQ(copy.GetString("Currency_Money"), "new");
    EXPECT_FALSE(copy.HasKey("Level"));
    EXPECT_EQ(copy.GetInt("Other"), 5);
}

TEST(SqliteSaveStore, LogStaysBoundedWhenWritesNeverPause) {
    constexpr int kRestartPages = 64;
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log,
                          {.checkpointPages = 16, .restartPages = kRestartPages});
    store.SetString("Currency_Money", "0");
    // A log is a 32-byte header, then frames of a 24-byte header and a page; a set adds one.
    const std::uintmax_t bound =
        32 + (kRestartPages + 2) * (24 + PageSize(ReadBytes(folder / "save.db")));

    // Declared outside the loop so that the last value set can be compared afterwards. The numbers
    // run from 100000 to at most 129999, always six digits, so with 294 more characters each value
    // is 300 long.
    std::string value;
    std::uintmax_t largest = 0;
    // At least 3000 writes; more while the log has not yet grown to where it restarts (when
    // the writer is descheduled, the checkpointer can keep the log short for a while).
    for (int i = 0; i < 30000 && (i < 3000 || largest <= bound / 2); ++i) {
        // Every value the same length: a set whose row grows rewrites its overflow pages
        // too (four frames, not one), which would land past the bound by design.
        value = std::to_string(100000 + i) + std::string(294, '5');
        store.SetString("Currency_Money", value);
        std::error_code missing;
        const std::uintmax_t size = fs::file_size(folder / "save.db-wal", missing);
        // The log may not exist at this moment. The size is then the largest uintmax_t, which
        // would ruin the maximum, so it counts only when no error was set.
        if (!missing) largest = std::max(largest, size);
    }
    // With 4096-byte pages the bound is 32 + 66 * 4120 = 271,952 bytes: the 64 pages at which the
    // log restarts and two frames of slack.
    EXPECT_LE(largest, bound);
    EXPECT_GT(largest, bound / 2) << "the log never reached the size where it restarts";
    EXPECT_EQ(store.GetString("Currency_Money"), value);
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Reads through the other connection, which sees committed values only; a key without a row is
// expected to read as "(none)". The key goes into the SQL as it is, so it must not contain a
// single quote.
std::string Value(OtherProgram& other, const char* key) {
    return other.Query(
        ("SELECT value FROM entries WHERE key = '" + std::string(key) + "'").c_str());
}

TEST(SqliteSaveStoreTransaction, SetsBecomeVisibleToOthersOnlyWhenTheOutermostScopeEnds) {
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log);
    store.SetString("Currency_Money", "100");
    OtherProgram other(folder / "save.db");
    EXPECT_EQ(Value(other, "Currency_Money"), "100") << "a lone set is committed when it returns";
    {
        engine::SaveTransaction action(store);
        store.SetString("Currency_Money", "40");
        {
            engine::SaveTransaction inner(store);
            store.SetInt("Level", 2);
        }
        // The inner scope has ended but the outer one is still open, so the other connection must
        // still see the state from before both.
        EXPECT_EQ(Value(other, "Currency_Money"), "100");
        EXPECT_EQ(Value(other, "Level"), "(none)") << "the inner scope committed on its own";
    }
    EXPECT_EQ(Value(other, "Currency_Money"), "40");
    EXPECT_EQ(Value(other, "Level"), "2");
    EXPECT_TRUE(log.Lines().empty());
}

// The whole point of a scope: a crash inside one action leaves the action undone, never
// half done; a crash after it leaves it whole.
TEST(SqliteSaveStoreTransaction, AProcessKilledInsideAScopeLeavesNoneOfItsSets) {
    TempFolder folder;
    const fs::path file = folder / "save.db";
    {
        engine::Log log;
        SqliteSaveStore store(file, log);
        store.SetString("Currency_Money", "100");
        store.SetInt("Level", 1);
    }
    struct Case {
        bool endScope;
        const char* money;
        int level;
    };
    // The order matters, as both cases share one file. The first must leave 100 and 1 behind, and
    // the second then commits 40 and 2; the other way round, the first case's expected values
    // would no longer be there.
    for (const Case& c : {Case{false, "100", 1}, Case{true, "40", 2}}) {
        SCOPED_TRACE(c.endScope ? "killed after the scope" : "killed inside the scope");
        const auto child = testing_support::RunInChild(
            [&](int out) {
                engine::Log log;
                SqliteSaveStore store(file, log);
                {
                    engine::SaveTransaction purchase(store);
                    store.SetString("Currency_Money", "40");
                    store.SetInt("Level", 2);
                    if (!c.endScope) {
                        (void)!write(out, "set\n", 4);
                        // SIGKILL ends the process without running destructors, so the scope never
                        // gets to commit.
                        raise(SIGKILL);
                    }
                }
                (void)!write(out, "set\n", 4);
                // The scope has ended here, but the store is not closed either. The values must
                // survive without a clean shutdown.
                raise(SIGKILL);
                // Never reached; it only gives the lambda its string return type.
                return std::string();
            },
            false);
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.killed);
        // The line is written after both sets, so it proves that the child died at the intended
        // point and not earlier.
        EXPECT_EQ(child.output, "set\n");

        engine::Log log;
        SqliteSaveStore store(file, log);
        EXPECT_EQ(store.GetString("Currency_Money"), c.money);
        EXPECT_EQ(store.GetInt("Level"), c.level);
        EXPECT_EQ(store.IntegrityCheck(), "ok");
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A refused purchase reads inside its scope and writes nothing: it must not wait for, or
// fail on, a write lock another program holds.
TEST(SqliteSaveStoreTransaction, AScopeThatOnlyReadsTakesNoWriteLock) {
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log, {.busyTimeout = std::chrono::milliseconds(20)});
    store.SetString("Currency_Money", "100");
    OtherProgram other(folder / "save.db");
    ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        engine::SaveTransaction refused(store);
        EXPECT_EQ(store.GetString("Currency_Money"), "100");
        // A key that was never set is read too, and its default must come back without a write.
        EXPECT_EQ(store.GetInt("Level", 3), 3);
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    other.Run("ROLLBACK");
}

TEST(SqliteSaveStoreTransaction, AScopeThatCannotBeginWritesEachSetAloneAndSaysSo) {
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log, {.busyTimeout = std::chrono::milliseconds(20)});
    store.SetString("Currency_Money", "old");
    OtherProgram other(folder / "save.db");
    ASSERT_EQ(other.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    {
        engine::SaveTransaction action(store);
        store.SetString("Currency_Money", "new");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore: cannot begin a transaction in '"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SaveStore: failed to write 'Currency_Money': "));
    // The store and the file disagree on purpose here: the game reads its new value while the
    // other connection still sees the old one.
    EXPECT_EQ(store.GetString("Currency_Money"), "new") << "the game's value, kept to be written";
    EXPECT_EQ(Value(other, "Currency_Money"), "old");

    other.Run("ROLLBACK");
    // Remembers the log's length so that the check at the end covers only the second scope, which
    // must commit without a message.
    const auto lines = log.Lines().size();
    {
        engine::SaveTransaction action(store);
        store.SetString("Currency_Money", "new");
    }
    EXPECT_EQ(Value(other, "Currency_Money"), "new");
    EXPECT_EQ(log.Lines().size(), lines);
}

TEST(SqliteSaveStore, NewAndOldSavesCarryOurIdAndLayout) {
    TempFolder folder;
    engine::Log log;
    { SqliteSaveStore store(folder / "new.db", log); }
    {
        // Builds a save by hand with the entries table but neither of the two marks, which SQLite
        // then reports as 0.
        OtherProgram old(folder / "old.db");
        old.Run(
            "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) "
            "WITHOUT ROWID; INSERT INTO entries VALUES ('Currency_Money', 'string', '12')");
    }
    {
        SqliteSaveStore store(folder / "old.db", log);
        EXPECT_EQ(store.GetString("Currency_Money"), "12");
    }
    for (const char* name : {"new.db", "old.db"}) {
        OtherProgram reader(folder / name);
        // SQLite returns the id as a decimal number, so the expected text is "1297381731".
        EXPECT_EQ(reader.Query("PRAGMA application_id"), std::to_string(0x4D547963)) << name;
        EXPECT_EQ(reader.Query("PRAGMA user_version"), "1") << name;
    }
    // Two files were opened but only the unmarked one is worth a line; creating a new save stays
    // silent.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "is a save from before saves were marked"));
}

// A log without its file would be replayed into the fresh file SQLite makes at the path.
TEST(SqliteSaveStore, ALogLeftWithoutItsFileIsSetAsideBeforeANewSaveStarts) {
    TempFolder folder;
    const std::string orphan = RandomBytes(2000);
    WriteBytes(folder / "save.db-wal", orphan);
    engine::Log log;
    {
        SqliteSaveStore store(folder / "save.db", log);
        EXPECT_TRUE(store.IsPersistent());
        store.SetString("Currency_Money", "1");
    }
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("save.db.orphaned-"))
            moved.push_back(entry.path());
    ASSERT_EQ(moved.size(), 1u);
    // The moved log keeps its ending, so it would still pair with a file of the same new name.
    EXPECT_TRUE(moved[0].string().ends_with("-wal"));
    EXPECT_TRUE(ReadBytes(moved[0]) == orphan);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is missing but its log files were left behind"));
    SqliteSaveStore reopened(folder / "save.db", log);
    EXPECT_EQ(reopened.GetString("Currency_Money"), "1");
}

TEST(SqliteSaveStore, BackupToWritesOneSoundFileWithEveryValue) {
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log);
    store.SetString("Currency_Money", "123");
    store.SetInt("Level", 5);
    // The folder "aside" does not exist yet, so the backup has to create it.
    const fs::path copy = folder / "aside" / "before-import.db";
    std::string error;
    ASSERT_TRUE(store.BackupTo(copy, &error)) << error;
    // Changes the source after the copy was made; the copy must still hold 123.
    store.SetString("Currency_Money", "after the copy");
    EXPECT_FALSE(fs::exists(copy.string() + "-wal"));

    SqliteSaveStore copied(copy, log);
    EXPECT_EQ(copied.GetString("Currency_Money"), "123");
    EXPECT_EQ(copied.GetInt("Level"), 5);
    EXPECT_EQ(copied.IntegrityCheck(), "ok");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteSaveStore, BackupToFailsWithAReasonWhereItCannotCopy) {
    TempFolder folder;
    engine::Log log;
    SqliteSaveStore store(folder / "save.db", log);
    std::string error;
    {
        // A copy is refused while a scope is open, and the reason must mention the transaction.
        engine::SaveTransaction action(store);
        EXPECT_FALSE(store.BackupTo(folder / "copy.db", &error));
        EXPECT_NE(error.find("transaction"), std::string::npos) << error;
    }
    // A folder already has the target's name, so no file can be put there.
    fs::create_directory(folder / "taken.db");
    EXPECT_FALSE(store.BackupTo(folder / "taken.db", &error));
    EXPECT_NE(error.find("taken.db"), std::string::npos) << error;

    // A folder at the save's own path makes the store fall back to memory, which leaves it without
    // a file to copy.
    fs::create_directory(folder / "folder.db");
    SqliteSaveStore inMemory(folder / "folder.db", log);
    EXPECT_FALSE(inMemory.BackupTo(folder / "copy.db", &error));
    EXPECT_NE(error.find("memory"), std::string::npos) << error;
    // Both refused calls that named copy.db, inside the scope and from memory, must have left
    // nothing there.
    EXPECT_FALSE(fs::exists(folder / "copy.db"));
}

}  // namespace
