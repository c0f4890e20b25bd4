#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/SaveLock.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/backends/WebStorageArea.h"

namespace engine {

struct WebSaveStoreOptions {
    // Every save key lives under this prefix, so two games on one site never meet.
    std::string prefix = "mining-tycoon/save/";
    // The record that says which tab plays: "<tab id> <last heartbeat, ms>".
    std::string lockKey = "mining-tycoon/lock";
    // An action of more than one key, written whole before its keys (see Flush).
    std::string journalKey = "mining-tycoon/journal";
    // This tab's id; it survives a reload of the tab (the page keeps it in session storage),
    // so a reload takes its own lock back at once.
    std::string tabId;
    // A lock whose heartbeat is older than this belongs to a tab that is gone (closed, or
    // hidden and stopped by the browser).
    double staleAfterMs = 4000;
    // The one-writer hold (Web Locks in the browser). Without it the heartbeat record above
    // decides, for browsers that lack the API.
    std::shared_ptr<SaveLock> lock;
};

// The save store of the browser build: the page's local storage, written on every set (a
// transaction scope writes what it set when the outermost scope ends, all of it or none: an
// action of several keys goes first as one journal value). Values are read once at opening
// and served from memory after that. A stored value that cannot be decoded reads as missing,
// is named by one warning, and is copied to "<key>.unreadable" before its key is written.
//
// Two tabs of the game, with options.lock: the tab that holds the lock saves; the others play
// from the stored values without saving, ask again at each heartbeat, and the one that gets
// the lock (its holder closed or died) takes over: it writes its whole state as one action.
// Without options.lock, a heartbeat record decides: the one that holds the lock plays and saves; a
// tab that opens while another holds a fresh lock plays from the stored values in memory and says
// the game is open elsewhere. A tab that finds at its heartbeat that another one took the lock (it
// was hidden long enough for its lock to go stale) stops writing the same way, so the two never
// write over each other.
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
    // True while this tab waits for the answer to its request for the save's lock.
    bool WaitingForLock() const { return asking; }
    bool IsKept() const { return status == Status::Kept; }
    // What the player should be told, once, when progress is not kept; empty while it is.
    const std::string& Notice() const { return notice; }

private:
    void Load();
    void ApplyJournal();
    void AskForLock();
    void Answered(bool held);
    bool TakeLock(double nowMs);
    // Notes a key to write when the outermost scope ends (every change is in a scope).
    void Write(std::string_view key);
    // Writes one key as it is in memory; false when local storage refused.
    bool Store(std::string_view key);
    void Flush();
    // A damaged value goes to "<key>.unreadable" before its key is first written.
    void BeforeChange(std::string_view key);
    template <typename Assign>
    void Change(std::string_view key, Assign assign);
    void GiveUp(Status why, const std::string& logLine);

    std::shared_ptr<WebStorageArea> area;
    WebSaveStoreOptions options;
    Log& log;
    std::map<std::string, SaveValue, std::less<>> values;
    // Keys set or deleted inside the open scope, written when it ends. The strings are kept
    // between actions, like the buffers below, so a set in steady play allocates nothing.
    std::vector<std::string> pending;
    std::size_t pendingCount = 0;
    std::string fullKey, encoded, journal;
    // Stored values that could not be decoded, as they were stored.
    std::map<std::string, std::string, std::less<>> damaged;
    int depth = 0;
    Status status = Status::Kept;
    std::string notice;
    bool asking = false;
    // A change came while this tab waited for the lock: it is written once the lock is granted.
    bool changedWhileWaiting = false;
    bool holdsLock = false;
    // Lets an answer that comes after the store is gone see that it is.
    std::shared_ptr<int> alive = std::make_shared<int>();
};

}  // namespace engine
