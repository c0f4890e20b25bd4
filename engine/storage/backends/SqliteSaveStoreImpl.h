#pragma once

// The state behind SqliteSaveStore, shared by the file that opens the save
// (SaveFileOpening.cpp) and the one that reads and writes it (SqliteSaveStore.cpp).

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/MemorySaveStore.h"
#include "engine/storage/backends/RollingBackups.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/storage/backends/SqliteUtil.h"
#include "engine/storage/backends/WalCheckpointer.h"

namespace engine {

struct SqliteSaveStore::Impl {
    Impl(std::filesystem::path path, Log& logRef, SqliteSaveStoreOptions optionsValue);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::filesystem::path Folder() const {
        return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    }

    // Opening (SaveFileOpening.cpp). Decides from what is at the path before anything is
    // written to it, and ends with `status` set and at most one warning or error said.
    void OpenWhatIsThere();
    // `adopt`: the file is a save from before the id; it gets the id now. `ours`: the file
    // holds progress, so one that cannot be written is still read.
    bool OpenReadWrite(bool adopt, bool ours = false);
    // Loads every entry into memory and plays from there; the file is never written.
    void OpenReadOnly(const std::string& why);
    void SetAsideForeign(const std::string& why, const std::string& folderLocked);
    // A file SQLite cannot read: aside with its companions, then the newest good backup.
    void Recover(const std::string& why, const std::string& locked = {});
    // A log whose header SQLite would reject, set aside before SQLite overwrites it.
    void SetAsideDamagedLog();
    // A log that holds frames is copied to "<file>.wal-kept-<time>" (the newest 3 are kept)
    // before SQLite reads it: SQLite drops damaged frames, and every commit after them, in
    // silence. Gives the frames it held.
    long long KeepLog();
    // Says so when opening recovered fewer frames than the log held.
    void CheckLogRecovered(long long held);
    std::filesystem::path keptLog;
    // A log without its file would be replayed into the new file SQLite makes there.
    void SetAsideOrphanedLog();
    void LoadIntoMemory(const std::vector<SaveEntry>& entries);
    void InMemory(const std::string& reason);
    // One program plays a save at a time: an exclusive flock on "<file>-lock", which the
    // kernel releases when the holder dies. Empty when this store holds it (or no lock file
    // can be made, as in a folder we may not write); else why another program has the save.
    std::string Hold();
    int holdFd = -1;
    // Logs a line of the opening and keeps it for the screen.
    void Say(LogLevel level, const std::string& text);

    // Reading and writing (SqliteSaveStore.cpp).
    void Close();
    void StartCheckpointer();
    void ReportBackground();
    void Failed(const char* action, std::string_view key, int rc);
    // Read-only: the first change says once that nothing will be kept.
    void Refuse(std::string_view key);
    void Put(std::string_view key, const SaveValue* value);
    // Runs the statement of one change; false (logged) when it failed.
    bool Apply(std::string_view key, const SaveValue* value);
    // Notes a change of this scope, so a commit that fails can be made again by the next one.
    void Record(std::string_view key, const SaveValue* value);
    // A change that is not in the file: reads see it, the next commit writes it.
    void KeepUnsaved(std::string_view key, const SaveValue* value);
    // Null when the key is not waiting to be written, else its value (null inside: deleted).
    const std::optional<SaveValue>* Unsaved(std::string_view key) const;
    // Steps a read of `key`; gives the row, or null for a missing key or a failure.
    sqlite3_stmt* Find(sqlite_detail::Use& use, std::string_view key);
    void Begin();
    void End() noexcept;
    // Before every change: outside a scope waits for a due checkpoint restart; inside one, the
    // scope's first change begins its transaction.
    void BeforeWrite();

    Log& log;
    std::filesystem::path file;
    SqliteSaveStoreOptions options;
    sqlite_detail::BusyWait busy{};
    sqlite3* db = nullptr;
    bool wal = false;
    SaveFileStatus status = SaveFileStatus::InMemory;
    std::optional<LogLine> opening;
    bool refusedOnce = false;
    int depth = 0;
    bool open = false;          // a BEGIN that succeeded and awaits its COMMIT
    bool beginFailed = false;   // this scope's BEGIN failed: its sets go one by one
    bool changeFailed = false;  // a change of this scope failed: the scope is rolled back whole
    // The changes of the open scope. Kept between scopes so their strings keep their capacity:
    // a set in steady play allocates nothing.
    struct Change {
        std::string key;
        SaveValue value;
        bool erased = false;
    };
    std::vector<Change> changes;
    std::size_t changeCount = 0;
    // Changes the game has made that no commit has written yet (a full disk, a locked file):
    // written again, before anything else, by the next commit.
    std::map<std::string, std::optional<SaveValue>, std::less<>> unsaved;
    // The value of the set under way, in a buffer that keeps its capacity.
    SaveValue text = std::string();
    SaveValue number = 0;
    sqlite_detail::Statement get, set, has, erase, begin, commit;
    std::unique_ptr<sqlite_detail::Checkpointer> checkpointer;
    std::unique_ptr<sqlite_detail::BackupWorker> backups;
    // The values themselves in ReadOnly and InMemory.
    std::unique_ptr<MemorySaveStore> memory;
};

}  // namespace engine
