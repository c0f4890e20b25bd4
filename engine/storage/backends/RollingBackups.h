#pragma once

// The rolling copies of the save in "backups/" next to it, and the thread that makes them.
// Internal to engine/storage/backends.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::sqlite_detail {

// Copies the whole database behind `source` into `target` through the SQLite backup API. The
// copy is written beside `target` and renamed into place only when complete, and it is a
// self-contained file (no log of its own), so a half-made copy never takes a good one's
// place.
bool CopyDatabase(sqlite3* source, const std::filesystem::path& target, std::string* error);

// backups/<stem>-<sequence>-<UTC time>.db, the sequence counting up so the order does not
// depend on the clock.
class RollingBackups {
public:
    RollingBackups(const std::filesystem::path& saveFile, int keep);

    const std::filesystem::path& Folder() const { return folder; }
    // Newest first; only files named as this class names them.
    std::vector<std::filesystem::path> List() const;
    // A new copy of `source`, then the oldest beyond `keep` are removed.
    bool Make(sqlite3* source, std::filesystem::path* made, std::string* error);
    // The newest copy that is a sound save of ours; the rejected ones are named in `skipped`.
    std::optional<std::filesystem::path> NewestGood(std::vector<std::string>* skipped) const;
    // Copies left half-made by a process that was killed while making one.
    void RemoveLeftovers() const;

private:
    std::optional<long long> Sequence(const std::filesystem::path& file) const;

    std::filesystem::path folder;
    std::string stem;
    int keep;
};

// Makes a backup every `interval` while the save changed since the last one, and a last one
// when stopped (at quit), on its own thread and connection so the frame that plays never
// waits for one.
class BackupWorker {
public:
    BackupWorker(const std::filesystem::path& saveFile, std::chrono::milliseconds interval,
                 int keep);
    BackupWorker(const BackupWorker&) = delete;
    BackupWorker& operator=(const BackupWorker&) = delete;
    // Stops the thread after its last backup.
    ~BackupWorker();

    // The last backup is made here, on the thread, before it ends; called by the destructor.
    void Stop();
    // The thread's failures, for the owner to log on its own thread (the log is not
    // thread-safe). Empty when there are none.
    std::vector<std::string> TakeErrors();
    // Backups made since the start.
    int Made() const { return made.load(std::memory_order_acquire); }

private:
    void Run();
    void BackUpIfChanged(bool last);
    void Fail(std::string text);

    std::filesystem::path file;
    RollingBackups backups;
    std::chrono::milliseconds interval;
    sqlite3* db = nullptr;
    std::string lastVersion;
    bool haveBackup = false;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<std::string> errors;
    std::atomic<int> made{0};
    std::thread thread;
};

}  // namespace engine::sqlite_detail
