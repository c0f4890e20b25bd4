#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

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
};

// The native save store: one SQLite file in WAL mode. Each set is its own committed
// transaction before it returns; copying the log into the file happens on a background
// thread so a set never waits for disk syncs in the common case.
// A file that is damaged or not a database is moved aside (never overwritten) and a fresh
// store starts; when no file can be used at all the values live in memory for the session.
// Calls come from one thread at a time; the log must outlive the last call.
class SqliteSaveStore final : public SaveStore {
public:
    SqliteSaveStore(std::filesystem::path file, Log& log, SqliteSaveStoreOptions options = {});
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    // Where the save lives in a program's data folder (the program decides the folder).
    static std::filesystem::path DefaultPath(const std::filesystem::path& folder);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;

    // "ok" for a sound file, else SQLite's findings, one per line.
    std::string IntegrityCheck();
    // False when no file could be used and values are kept in memory for this session.
    bool IsPersistent() const;
    const std::filesystem::path& File() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
