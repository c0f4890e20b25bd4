#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/backends/WebStorageArea.h"

namespace engine {

struct WebSaveStoreOptions {
    // Every save key lives under this prefix, so two games on one site never meet.
    std::string prefix = "mining-tycoon/save/";
    // The record that says which tab plays: "<tab id> <last heartbeat, ms>".
    std::string lockKey = "mining-tycoon/lock";
    // This tab's id; it survives a reload of the tab (the page keeps it in session storage),
    // so a reload takes its own lock back at once.
    std::string tabId;
    // A lock whose heartbeat is older than this belongs to a tab that is gone (closed, or
    // hidden and stopped by the browser).
    double staleAfterMs = 4000;
};

// The save store of the browser build: the page's local storage, written on every set (a
// transaction scope writes what it set when the outermost scope ends). Values are read once at
// opening and served from memory after that.
//
// Two tabs of the game: the one that holds the lock plays and saves; a tab that opens while
// another holds a fresh lock plays from the stored values in memory and says the game is open
// elsewhere. A tab that finds at its heartbeat that another one took the lock (it was hidden
// long enough for its lock to go stale) stops writing the same way, so the two never write
// over each other.
//
// A read or write that fails is logged once; from then on the game goes on in memory (what was
// stored last stays as it was, whole) and Notice() has the line for the screen.
class WebSaveStore final : public SaveStore {
public:
    enum class Status { Kept, InMemory, OpenElsewhere };

    WebSaveStore(std::shared_ptr<WebStorageArea> area, WebSaveStoreOptions options, Log& log,
                 double nowMs);
    ~WebSaveStore() override;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    std::optional<std::vector<SaveEntry>> Entries() override;
    void BeginTransaction() override;
    void EndTransaction() noexcept override;

    // Renews this tab's lock; call it about once a second and when the page shows again.
    // Finds out when another tab has taken over.
    void Heartbeat(double nowMs);
    // The page is going away: the lock is given back so the next page need not wait.
    void Release();

    Status GetStatus() const { return status; }
    bool IsKept() const { return status == Status::Kept; }
    // What the player should be told, once, when progress is not kept; empty while it is.
    const std::string& Notice() const { return notice; }

private:
    void Load();
    bool TakeLock(double nowMs);
    void Write(const std::string& key);
    void Flush();
    void GiveUp(Status why, const std::string& logLine);

    std::shared_ptr<WebStorageArea> area;
    WebSaveStoreOptions options;
    Log& log;
    std::map<std::string, SaveValue, std::less<>> values;
    // Keys set or deleted inside the open scope, written when it ends.
    std::vector<std::string> pending;
    int depth = 0;
    Status status = Status::Kept;
    std::string notice;
};

}  // namespace engine
