// What opening the save does with every kind of damaged or odd file at its path: each case is
// one start of the game in a child process (as an unprivileged user where permissions
// matter), judged by what it loaded, what became of the original bytes and the line it
// logged. A child that does not finish in time is killed and fails its case.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "tests/engine/storage/ChildProcess.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/support/ReportFields.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SaveFileStatus;
using engine::SqliteSaveStore;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Passed as the default when reading, so a key that is not in the save shows up as "none" in the
// report.
constexpr const char* kNone = "none";

// The seed is fixed, so each run gets the same bytes. Different seeds keep a damaged file, its log
// and a damaged backup distinct, so a mix-up between them would show.
std::string RandomBytes(std::size_t count, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A save of ours holding `money`, closed cleanly (one file, no log).
std::string SaveBytes(const fs::path& work, const std::string& money) {
    // The amount is part of the name, so the saves of 4242 and 1717 that one case may need do not
    // overwrite each other.
    const fs::path file = work / ("made-" + money + ".db");
    engine::Log log;
    {
        SqliteSaveStore store(file, log, {.backupsKept = 0});
        store.SetString("Currency_Money", money);
        // Adds 8000 bytes of values, so a file cut to half its length still has more than a header
        // but has lost real content.
        for (int i = 0; i < 40; ++i)
            store.SetString("Filler" + std::to_string(i), std::string(200, 'f'));
    }
    // Read only after the block above has destroyed the store, so the bytes are the finished file.
    return ReadBytes(file);
}

// A database made by "another program" with raw SQL.
std::string ForeignBytes(const fs::path& work, const char* sql) {
    const fs::path file = work / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closing comes before reading, so that the connection is done with the file whose bytes are
    // returned.
    sqlite3_close(db);
    return ReadBytes(file);
}

void PlaceBackup(const fs::path& folder, int sequence, const std::string& bytes) {
    fs::create_directories(folder / "backups");
    char name[64];
    // Sequence 1 becomes save-00000001-20240101-000000.db. The date is the same for all, so the
    // sequence number alone decides which backup is the newest.
    std::snprintf(name, sizeof name, "save-%08d-20240101-000000.db", sequence);
    WriteBytes(folder / "backups" / name, bytes);
}

// Where the original bytes must be found afterwards.
enum class Kept {
    InPlace,       // save.db is still exactly what it was
    AsideBroken,   // renamed to save.db.broken-*
    AsideForeign,  // renamed to save.db.foreign-*
    LogAside,      // only the log went aside, as save.db.broken-*-wal
    Reused,        // ours to write: nothing to keep (a zero-length file, an old save adopted)
};

// The bytes as they were before the first start, compared with what is found afterwards. An empty
// wal means there is no log to compare.
struct Original {
    std::string file;
    std::string wal;
};

// One row of the table below: how to lay out the files, and what the game must load, keep and log.
// The same test body judges every row.
struct OddFileCase {
    const char* name;
    // Lays out save.db (and its log or backups) in the folder; records what must be kept.
    std::function<void(const fs::path& folder, const fs::path& work, Original& original)> prepare;
    // Runs as an unprivileged user, after this takes away permissions.
    std::function<void(const fs::path& folder)> lock;
    // Expected from both starts, not only the first.
    SaveFileStatus status;
    std::string money;  // what the game loads, or kNone for a new game
    Kept kept;
    LogLevel level;
    const char* line;  // in the opening line; null: no warning or error at all
};

// An empty function. The test takes a lock that is set as the sign to run the child unprivileged,
// so these cases run as the current user.
const std::function<void(const fs::path&)> kNoLock;

// Saves hold 4242 and backups 1717, so the money loaded tells which of the two it came from. Text
// in the last column only has to occur somewhere in the opening line.
const OddFileCase kCases[] = {
    {"TruncatedWithABackup",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         const std::string bytes = SaveBytes(work, "4242");
         original.file = bytes.substr(0, bytes.size() / 2);
         WriteBytes(folder / "save.db", original.file);
         PlaceBackup(folder, 1, SaveBytes(work, "1717"));
     },
     kNoLock, SaveFileStatus::Kept, "1717", Kept::AsideBroken, LogLevel::Error,
     "and restored the newest good backup"},
    {"TruncatedHeaderWithoutABackup",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // A SQLite header is 100 bytes long, so 50 bytes do not even hold a whole one.
         original.file = SaveBytes(work, "4242").substr(0, 50);
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::AsideBroken, LogLevel::Error,
     "there is no backup, so a new game starts"},
    {"RandomBytes",
     [](const fs::path& folder, const fs::path&, Original& original) {
         original.file = RandomBytes(5000);
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::AsideBroken, LogLevel::Error,
     "it is not a SQLite database"},
    {"RandomBytesWithALogAndTheNewestBackupDamaged",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         original.file = RandomBytes(5000);
         original.wal = RandomBytes(3000, 8);
         WriteBytes(folder / "save.db", original.file);
         // The log lies beside the database under the name SQLite uses for it, and has to be moved
         // aside together with it.
         WriteBytes(folder / "save.db-wal", original.wal);
         PlaceBackup(folder, 1, SaveBytes(work, "1717"));
         // The damaged backup has the higher number and is tried first; recovery has to go on to
         // number 1, which is the one passed over in the expected line.
         PlaceBackup(folder, 2, RandomBytes(4096, 9));
     },
     kNoLock, SaveFileStatus::Kept, "1717", Kept::AsideBroken, LogLevel::Error,
     "(passed over 1 damaged"},
    {"ZeroLengthWithoutABackup",
     [](const fs::path& folder, const fs::path&, Original&) { WriteBytes(folder / "save.db", ""); },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::Reused, LogLevel::Warning,
     "holds no save (it is empty) and there is no backup"},
    {"ZeroLengthWithABackup",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         WriteBytes(folder / "save.db", "");
         PlaceBackup(folder, 3, SaveBytes(work, "1717"));
         // Nothing is lost with an empty file, yet with a backup at hand it is set aside like a
         // broken one, so an empty file is what must be found there.
         original.file = "";
     },
     kNoLock, SaveFileStatus::Kept, "1717", Kept::AsideBroken, LogLevel::Error,
     "and restored the newest good backup"},
    {"ADirectory",
     [](const fs::path& folder, const fs::path&, Original&) {
         // original stays empty; for a folder the test checks instead that it is still there with
         // nothing in it.
         fs::create_directory(folder / "save.db");
     },
     kNoLock, SaveFileStatus::InMemory, kNone, Kept::InPlace, LogLevel::Error,
     "cannot be used as a save (it is a folder); left it as it is"},
    {"AForeignDatabase",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // 305419896 is 0x12345678, the form in which the expected line gives the id.
         original.file = ForeignBytes(work,
                                      "PRAGMA application_id=305419896;"
                                      "CREATE TABLE scores (name TEXT, score INTEGER);"
                                      "INSERT INTO scores VALUES ('ann', 10)");
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::AsideForeign, LogLevel::Error,
     "another program's database (application id 0x12345678); renamed it, unchanged"},
    {"AForeignDatabaseWithoutAnId",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // No application id is set here, so only the table tells that the file belongs to someone
         // else.
         original.file = ForeignBytes(work, "CREATE TABLE notes (body TEXT)");
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::AsideForeign, LogLevel::Error,
     "another program's database (1 tables of its own)"},
    {"AForeignTableOfOurName",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // The table has the name and even the money key of a real save, but other columns. The 5
         // must not be loaded, so a new game is expected.
         original.file = ForeignBytes(work,
                                      "CREATE TABLE entries (name TEXT, score INTEGER);"
                                      "INSERT INTO entries VALUES ('Currency_Money', 5)");
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::Kept, kNone, Kept::AsideForeign, LogLevel::Error,
     "its table 'entries' has another shape"},
    {"AReadOnlyFile",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // The file itself is sound, so its money must load; only writing is refused.
         original.file = SaveBytes(work, "4242");
         WriteBytes(folder / "save.db", original.file);
     },
     [](const fs::path& folder) { chmod((folder / "save.db").c_str(), 0444); },
     SaveFileStatus::ReadOnly, "4242", Kept::InPlace, LogLevel::Warning, "is read-only (the file"},
    {"AReadOnlyFolder",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // Only the folder is locked here. The save may be written by its mode bits, but no file
         // can be created or renamed beside it, and that alone makes it read-only.
         original.file = SaveBytes(work, "4242");
         WriteBytes(folder / "save.db", original.file);
     },
     [](const fs::path& folder) { chmod(folder.c_str(), 0555); }, SaveFileStatus::ReadOnly, "4242",
     Kept::InPlace, LogLevel::Warning, "is read-only (its folder"},
    {"RandomBytesInAReadOnlyFolderWithABackup",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // Renaming needs a writable folder, so the damaged file has to stay where it is while the
         // backup's 1717 is loaded for reading only.
         original.file = RandomBytes(5000);
         WriteBytes(folder / "save.db", original.file);
         PlaceBackup(folder, 1, SaveBytes(work, "1717"));
     },
     [](const fs::path& folder) { chmod(folder.c_str(), 0555); }, SaveFileStatus::ReadOnly, "1717",
     Kept::InPlace, LogLevel::Error, "left it as it is and loaded the backup"},
    {"AForeignDatabaseInAReadOnlyFolder",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // The file can neither be used nor moved out of the way, which leaves a game that is kept
         // only in memory.
         original.file = ForeignBytes(work, "CREATE TABLE notes (body TEXT)");
         WriteBytes(folder / "save.db", original.file);
     },
     [](const fs::path& folder) { chmod(folder.c_str(), 0555); }, SaveFileStatus::InMemory, kNone,
     Kept::InPlace, LogLevel::Error, "left it unchanged, and no save can be made beside it"},
    {"AnUnreadableFile",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // A sound save, but with mode 0 its content cannot be read, so the 4242 in it must not be
         // reported as loaded and the bytes must stay untouched.
         original.file = SaveBytes(work, "4242");
         WriteBytes(folder / "save.db", original.file);
     },
     [](const fs::path& folder) { chmod((folder / "save.db").c_str(), 0); },
     SaveFileStatus::InMemory, kNone, Kept::InPlace, LogLevel::Error,
     "cannot be used as a save (Permission denied); left it as it is"},
    {"ADamagedLog",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         // The database is whole without its log, so 4242 must load and only the log is moved
         // away.
         original.file = SaveBytes(work, "4242");
         original.wal = RandomBytes(3000);
         WriteBytes(folder / "save.db", original.file);
         WriteBytes(folder / "save.db-wal", original.wal);
     },
     kNoLock, SaveFileStatus::Kept, "4242", Kept::LogAside, LogLevel::Warning,
     "-wal' is not a SQLite log; moved it to"},
    {"ASaveFromBeforeTheId",
     [](const fs::path& folder, const fs::path& work, Original&) {
         // The table has the shape of a real save but the file carries no application id. It is
         // adopted in place and nothing is complained about, hence the null line.
         WriteBytes(
             folder / "save.db",
             ForeignBytes(work,
                          "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT "
                          "NOT NULL, value) WITHOUT ROWID;"
                          "INSERT INTO entries VALUES ('Currency_Money', 'string', '4242')"));
     },
     kNoLock, SaveFileStatus::Kept, "4242", Kept::Reused, LogLevel::Info, nullptr},
    {"ASaveFromANewerGame",
     [](const fs::path& folder, const fs::path& work, Original& original) {
         const fs::path made = work / "newer.db";
         // A copy is changed, through a raw connection, so that a sound save claims the layout
         // number 7.
         WriteBytes(made, SaveBytes(work, "4242"));
         sqlite3* db = nullptr;
         sqlite3_open(made.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         // Read after the change, because these are the bytes that must still be there after both
         // starts.
         original.file = ReadBytes(made);
         WriteBytes(folder / "save.db", original.file);
     },
     kNoLock, SaveFileStatus::ReadOnly, "4242", Kept::InPlace, LogLevel::Warning,
     "made by a newer version of the game: layout 7,"},
};

// GoogleTest finds this by the argument's type and uses it when it prints a parameter; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const OddFileCase& odd, std::ostream* out) {
    *out << odd.name;
}

// One start of the game: what it loaded and said, then a second start on what it left.
std::string PlayTwoStarts(const fs::path& file) {
    // This runs in the forked child, where a failed expectation would not reach the parent. So
    // everything is written down as key=value lines, which the parent parses and judges.
    std::ostringstream report;
    const auto describe = [&](const char* prefix, SqliteSaveStore& store, engine::Log& log) {
        report << prefix << "status=" << static_cast<int>(store.Status()) << "\n";
        report << prefix << "money=" << store.GetString("Currency_Money", kNone) << "\n";
        // Read before the set below: on the first start the key must be absent, and on the second
        // it shows whether the first start's write was kept.
        report << prefix << "probe=" << store.GetString("Probe", kNone) << "\n";
        store.SetString("Probe", "1");
        store.SetString("Probe", "1");  // a second set says nothing more
        report << prefix << "probeAfterSet=" << store.GetString("Probe", kNone) << "\n";
        // The field is written only when the store has an opening line.
        if (const auto& line = store.OpeningLine())
            report << prefix << "opening=" << static_cast<int>(line->level) << "|" << line->text
                   << "\n";
        for (const auto& line : log.Lines())
            report << prefix << "line=" << static_cast<int>(line.level) << "|" << line.text << "\n";
    };
    {
        engine::Log log;
        // The store is closed at the end of its block, before the second start opens the same
        // file, just as when a game is quit and started again.
        SqliteSaveStore store(file, log);
        describe("", store, log);
    }
    {
        engine::Log log;
        // A second log of its own, so lines from the first start cannot be taken for lines of this
        // one.
        SqliteSaveStore store(file, log);
        describe("second.", store, log);
    }
    return report.str();
}

// A multimap, because the key "line" occurs once for each logged line.
std::multimap<std::string, std::string> Parse(const std::string& report) {
    return testing_support::ReportFields(report);
}

std::string One(const std::multimap<std::string, std::string>& fields, const std::string& key) {
    return testing_support::OneField(fields, key);
}

// Warning and error lines of one start.
std::vector<std::string> Complaints(const std::multimap<std::string, std::string>& fields,
                                    const std::string& prefix) {
    std::vector<std::string> lines;
    // The key has to match exactly, so an empty prefix finds the first start's "line" and not
    // "second.line".
    const auto [from, to] = fields.equal_range(prefix + "line");
    for (auto it = from; it != to; ++it)
        if (!it->second.starts_with(std::to_string(static_cast<int>(LogLevel::Info)) + "|"))
            lines.push_back(it->second);
    return lines;
}

// Every name at the top of the folder that starts with `prefix` and is not a companion.
std::vector<fs::path> Aside(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Companion files are left out, so a database that was set aside together with its log
        // counts once.
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal"))
            found.push_back(entry.path());
    }
    return found;
}

class OddSaveFile : public ::testing::TestWithParam<OddFileCase> {};

// Lays out one case, locks it if needed, lets a child play two starts on it, and then checks the
// report and the files left in the folder. The comparison with the original comes last, so it
// covers what both starts did to the file.
TEST_P(OddSaveFile, LoadsWhatCanBeLoadedKeepsTheOriginalAndSaysSoInOneLine) {
    const OddFileCase& odd = GetParam();
    TempFolder root;
    const fs::path folder = root / "data";
    // Helper databases are made here, outside the data folder, so they cannot be mistaken for
    // files the store left behind.
    const fs::path work = root / "work";
    fs::create_directories(folder);
    fs::create_directories(work);
    Original original;
    odd.prepare(folder, work, original);
    const fs::path file = folder / "save.db";
    const bool unprivileged = static_cast<bool>(odd.lock);
    if (unprivileged) {
        // Ownership goes over before the lock is applied: the child then owns everything, and only
        // the mode bits decide what it may do.
        ASSERT_TRUE(testing_support::GiveToUnprivileged(root.Path()));
        odd.lock(folder);
    }

    const auto child =
        testing_support::RunInChild([&](int) { return PlayTwoStarts(file); }, unprivileged);
    // Give the permissions back so the checks (and the clean-up, as a normal user) can read.
    chmod(folder.c_str(), 0755);
    // The path may be a folder by now, or there may be no file at all, so only a regular file gets
    // its mode back.
    if (fs::is_regular_file(file)) chmod(file.c_str(), 0644);
    ASSERT_TRUE(child.started);
    // Checked before the report is read, because the child did not run the game in this case.
    if (!child.dropped) GTEST_SKIP() << "cannot run as an unprivileged user here";
    ASSERT_FALSE(child.hung) << "opening the save did not finish";
    ASSERT_FALSE(child.killed) << child.output;
    const auto fields = Parse(child.output);

    // What the game loaded, and that it plays on.
    EXPECT_EQ(One(fields, "status"), std::to_string(static_cast<int>(odd.status)));
    EXPECT_EQ(One(fields, "money"), odd.money);
    EXPECT_EQ(One(fields, "probe"), kNone);
    // A set must be visible to the rest of the session even where it cannot be stored, so a
    // read-only or in-memory game plays on.
    EXPECT_EQ(One(fields, "probeAfterSet"), "1");

    // The line: one, naming the file, and a second one only for a refused write.
    const auto complaints = Complaints(fields, "");
    if (odd.line) {
        const std::string opening = One(fields, "opening");
        EXPECT_TRUE(opening.starts_with(std::to_string(static_cast<int>(odd.level)) + "|"))
            << opening;
        EXPECT_NE(opening.find(odd.line), std::string::npos) << opening;
        // The path has to appear in quotes, so the player can tell which file is meant.
        EXPECT_NE(opening.find("'" + file.string() + "'"), std::string::npos) << opening;
        // A read-only save gives the opening line and one for the refused write of Probe. The
        // child sets Probe twice, so a third line would mean the refusal was repeated.
        const std::size_t expected = odd.status == SaveFileStatus::ReadOnly ? 2 : 1;
        EXPECT_EQ(complaints.size(), expected) << child.output;
        if (odd.status == SaveFileStatus::ReadOnly && complaints.size() == 2) {
            EXPECT_NE(complaints[1].find("cannot write 'Probe' to read-only"), std::string::npos)
                << complaints[1];
        }
    } else {
        // Lines at Info level do not count here; an adopted old save may still be logged.
        EXPECT_TRUE(complaints.empty()) << child.output;
    }

    // The next start: a handled file stays handled.
    EXPECT_EQ(One(fields, "second.status"), One(fields, "status"));
    // Only this status promises that progress is stored. The second start must then find the money
    // and the probe, and have nothing to complain about.
    if (odd.status == SaveFileStatus::Kept) {
        EXPECT_EQ(One(fields, "second.money"), odd.money);
        EXPECT_EQ(One(fields, "second.probe"), "1") << "the first start's progress was lost";
        EXPECT_TRUE(Complaints(fields, "second.").empty()) << child.output;
    } else {
        // Nothing could be stored, so the probe that the first start saw as "1" must be gone.
        EXPECT_EQ(One(fields, "second.probe"), kNone);
    }

    // The original bytes.
    switch (odd.kept) {
        case Kept::InPlace:
            if (fs::is_directory(file)) {
                EXPECT_TRUE(fs::is_empty(file));
            } else {
                EXPECT_TRUE(ReadBytes(file) == original.file) << "the file was changed";
            }
            // The dot in the prefix covers both the .broken- and the .foreign- names, but not
            // save.db itself or save.db-wal.
            EXPECT_TRUE(Aside(folder, "save.db.").empty());
            break;
        case Kept::AsideBroken:
        case Kept::AsideForeign: {
            const auto moved = Aside(
                folder, odd.kept == Kept::AsideBroken ? "save.db.broken-" : "save.db.foreign-");
            // Exactly one, although two starts were made: the second must not set anything aside
            // again.
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(ReadBytes(moved[0]) == original.file) << "the set-aside bytes changed";
            // The opening line must also give the new name, so the player can find the file that
            // was moved.
            EXPECT_NE(One(fields, "opening").find("'" + moved[0].string() + "'"),
                      std::string::npos);
            // The log keeps its link to the database by taking the same new name with -wal at the
            // end.
            if (!original.wal.empty()) {
                EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == original.wal)
                    << "the set-aside log changed";
            }
            break;
        }
        case Kept::LogAside: {
            std::vector<fs::path> logs;
            // Aside passes over names ending in -wal, so the log needs its own search here.
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("save.db.broken-") && name.ends_with("-wal"))
                    logs.push_back(entry.path());
            }
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_TRUE(ReadBytes(logs[0]) == original.wal) << "the set-aside log changed";
            break;
        }
        case Kept::Reused:
            // The file was written over or adopted, so no renamed copy of it may lie around.
            EXPECT_TRUE(Aside(folder, "save.db.").empty());
            break;
    }
}

// The name of each case becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(, OddSaveFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
