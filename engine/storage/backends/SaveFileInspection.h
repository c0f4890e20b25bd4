#pragma once

// Deciding what a file at the save's path is before anything writes to it. Internal to
// engine/storage/backends.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SaveStore.h"

namespace engine::sqlite_detail {

// PRAGMA application_id of every save we make: the bytes "MTyc".
constexpr std::uint32_t kApplicationId = 0x4D547963;
// PRAGMA user_version: the layout of the entries table. A file with a larger number was made
// by a newer game and is only read.
constexpr int kSchemaVersion = 1;

// WITHOUT ROWID keeps key and value in one b-tree, so a set of a short value dirties one page
// and the log grows by one page per set. `value` has no declared type so integers stay
// integers and text stays text; `kind` is what the reads trust.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
// How SQLite keeps that statement in sqlite_schema: what a save from before the file carried
// our id looks like, and nothing else does.
constexpr const char* kStoredSchema =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kKindString = "string";
constexpr const char* kKindInt = "int";

enum class SaveFileKind {
    Missing,     // nothing at the path
    Empty,       // zero bytes, or a database with nothing in it and no id
    Ours,        // carries our id and a schema we know
    Legacy,      // our table exactly, from before saves carried the id
    Newer,       // carries our id, made by a newer game
    Foreign,     // another program's database
    Damaged,     // SQLite cannot read it as a database, or finds it corrupt
    NotAFile,    // a folder or a device at the path
    Unreadable,  // a file we may not read
};

struct SaveFileVerdict {
    SaveFileKind kind;
    std::string why;  // for the log line: what was found
};

// Reads only: the raw header first (a foreign id is recognised without SQLite opening the
// file), then a read-only connection for the integrity check, the id and the tables.
SaveFileVerdict InspectSaveFile(const std::filesystem::path& file);

// A write-ahead log whose header is not one SQLite would accept: SQLite would ignore it and
// then overwrite it, so it is worth keeping. Empty when the log is absent or sound.
std::string WalHeaderDamage(const std::filesystem::path& wal);

// Frames in a write-ahead log up to its last commit, of its current round (their salts are the
// header's): what a sound log gives back. 0 when the log is absent or its header broken.
long long WalFrames(const std::filesystem::path& wal);

// Opens `file` for reading only. In a folder we may not write SQLite cannot make the shared
// memory a log needs; then the file is opened as immutable, which reads the file alone.
// `note` tells when that happened with a log that held something.
int OpenReadOnly(const std::filesystem::path& file, sqlite3** db, std::string* note = nullptr);

// Every well-formed entry, in key order; rows of no known kind are counted in `skipped`.
int ReadEntries(sqlite3* db, std::vector<SaveEntry>& entries, int* skipped = nullptr);

// True when the file holds a database we made: sound, with our id and a known schema.
bool IsGoodSave(const std::filesystem::path& file, std::string* why);

}  // namespace engine::sqlite_detail
