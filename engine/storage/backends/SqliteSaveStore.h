#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/storage/SaveStore.h"

namespace engine {

struct SqliteSaveStoreOptions {
    // The write-ahead log is copied into the file by a background thread once it holds this
    // many pages (a set of a short value adds one page of 1 KiB).
    int checkpointPages = 1000;
    // The log's bound on disk. Writes that never pause keep a checkpoint from catching up, so
    // near this many pages a set waits (about two disk syncs) while the log is restarted.
    int restartPages = 8000;
    // How long a write waits for another program holding the file before it fails.
    std::chrono::milliseconds busyTimeout{100};
    // A copy of the save goes to "backups/" beside it this often while it changes, and once
    // more when the store closes; the newest `backupsKept` are kept. 0 kept: no backups.
    std::chrono::milliseconds backupInterval{std::chrono::minutes(10)};
    int backupsKept = 8;
};

// What became of the save file when the store opened it.
enum class SaveFileStatus {
    Kept,      // sets are durable in the file
    ReadOnly,  // the file's progress was loaded; changes live in memory for this session only
    InMemory,  // no file could be used: a new game whose progress ends with the session
};

// The native save store: one SQLite file in WAL mode, marked as ours by its application id.
// Outside a transaction scope each set is its own committed transaction before it returns;
// a scope is one BEGIN IMMEDIATE ... COMMIT. Copying the log into the file and the rolling
// backups happen on background threads, so a set never waits for disk syncs in the common
// case.
// Opening never harms what is at the path: another program's database is renamed aside
// untouched; a file SQLite cannot read is renamed aside and the newest good backup takes
// its place; a file we may not write (or in a folder we may not write) is only read. Each of
// these outcomes is one line in the log, and OpeningLine() keeps it for the screen.
// Calls come from one thread at a time; the log must outlive the store.
class SqliteSaveStore final : public SaveStore {
public:
    SqliteSaveStore(std::filesystem::path file, Log& log, SqliteSaveStoreOptions options = {});
    // Makes the last backup, then leaves a single self-contained file.
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    // Where the save lives in a program's data folder (the program decides the folder).
    static std::filesystem::path DefaultPath(const std::filesystem::path& folder);

    // Renames `file` and each of its companions (-wal, -shm, -journal, also when the file
    // itself is missing) to "<file>.<label>-<UTC time>[-n]<companion>", so SQLite can still
    // open the moved file with its log. Gives the new name of the file; when nothing was at
    // the path it gives an empty path. Nothing is copied or deleted. Use it on a file no store
    // has open.
    struct SetAsideResult {
        bool ok = false;
        std::filesystem::path aside;
        std::string error;
    };
    static SetAsideResult SetAside(const std::filesystem::path& file, std::string_view label);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<std::vector<SaveEntry>> Entries() override;
    void CopyValue(std::string_view key, std::string_view copyKey) override;
    void BeginTransaction() override;
    void EndTransaction() noexcept override;

    // Copies the save as it is on disk into `target` (a sound, self-contained file that this
    // store can open) through the SQLite backup API, on the calling thread. Not inside a
    // transaction scope. In ReadOnly it copies the file as it was loaded; InMemory has no
    // file to copy and fails.
    bool BackupTo(const std::filesystem::path& target, std::string* error = nullptr);

    // "ok" for a sound file, else SQLite's findings, one per line.
    std::string IntegrityCheck();
    SaveFileStatus Status() const;
    // True when the progress cannot be kept: tell the player.
    bool IsReadOnly() const { return Status() == SaveFileStatus::ReadOnly; }
    // False when no file could be used and values are kept in memory for this session.
    bool IsPersistent() const { return Status() == SaveFileStatus::Kept; }
    // The warning or error logged while opening, when there was one: what the screen shows.
    const std::optional<LogLine>& OpeningLine() const;
    const std::filesystem::path& File() const;
    // Where the rolling backups go: "backups/" beside the file.
    std::filesystem::path BackupFolder() const;

private:
    // Moves only the log and its shared memory aside, keeping the file.
    static SetAsideResult SetAsideLog(const std::filesystem::path& file);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
