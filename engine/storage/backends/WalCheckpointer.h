#pragma once

// The save store's background checkpointing, kept apart from the store itself. Internal to
// SqliteSaveStore.cpp.

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/storage/backends/SqliteSaveStore.h"

namespace engine::sqlite_detail {

// A writer that finds the log past its bound waits at most this long for the restart; the
// background thread gives up sooner on its own (busy timeout), this only guards a stuck thread.
constexpr std::chrono::seconds kRestartWaitLimit{1};
// Rest between checkpoint rounds while writes keep coming; see Checkpointer::Run.
constexpr std::chrono::milliseconds kRoundPause{1};

// Another program holding the file gets a short spin (our own background thread never holds
// the write lock while a set waits), then short sleeps, up to the timeout.
struct BusyWait {
    std::chrono::milliseconds timeout;
    std::chrono::steady_clock::time_point start;
};

inline int OnBusy(void* context, int attempts) {
    auto& wait = *static_cast<BusyWait*>(context);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0) wait.start = now;
    const auto waited = now - wait.start;
    if (waited >= wait.timeout) return 0;
    if (waited < std::chrono::milliseconds(1)) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
}

// Copies the log into the file on its own thread and connection, so the frame that writes
// never pays for the disk syncs a checkpoint does. PASSIVE checkpoints never block the
// writer, but while writes never pause the log cannot restart from its beginning (a restart
// needs every page copied first), so past restartPages the writer pauses for one RESTART.
class Checkpointer {
public:
    Checkpointer(sqlite3* connection, const SqliteSaveStoreOptions& options)
        : db(connection),
          checkpointPages(options.checkpointPages),
          restartPages(options.restartPages),
          earlyRestartPages(options.restartPages - options.restartPages / 4),
          busy{options.busyTimeout, {}} {
        sqlite3_busy_handler(db, OnBusy, &busy);
        thread = std::thread([this] { Run(); });
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
        sqlite3_close(db);
    }

    // The writer's wal hook: runs after every commit with the log's size in pages.
    static int OnCommit(void* context, sqlite3*, const char*, int walPages) {
        static_cast<Checkpointer*>(context)->Request(walPages);
        return SQLITE_OK;
    }

    // Called before each write: holds it while the log is past its bound.
    void AwaitRestart() {
        if (!restartDueFlag.load(std::memory_order_acquire)) return;
        std::unique_lock lock(mutex);
        if (!restarted.wait_for(lock, kRestartWaitLimit, [this] { return !restartDue; })) {
            ClearRestartDue();
            Fail("the save log was not restarted in time; it keeps growing");
        }
    }

    // Errors happen on the background thread, which must not touch the (single-threaded)
    // log; the writing thread takes them and logs them.
    std::string TakeError() {
        if (!hasError.load(std::memory_order_acquire)) return {};
        std::lock_guard lock(mutex);
        hasError.store(false, std::memory_order_relaxed);
        return std::exchange(error, {});
    }

private:
    void Request(int walPages) {
        walPagesNow.store(walPages, std::memory_order_relaxed);
        if (walPages < checkpointPages) return;
        const bool restart = walPages >= restartPages;
        if (!restart && requestedFlag.load(std::memory_order_relaxed)) return;
        {
            std::lock_guard lock(mutex);
            if (restart && !restartDue) {
                restartDue = true;
                restartDueFlag.store(true, std::memory_order_release);
            } else if (requested) {
                return;
            }
            SetRequested(true);
        }
        wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || requested; });
            if (stopping) return;
            SetRequested(false);
            const bool restart = restartDue;
            lock.unlock();
            int copiedPages = 0;
            const int rc = sqlite3_wal_checkpoint_v2(
                db, nullptr, restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE,
                nullptr, &copiedPages);
            lock.lock();
            // A PASSIVE one finds BUSY only when another program checkpoints: nothing lost.
            if (rc != SQLITE_OK && (restart || rc != SQLITE_BUSY)) {
                Fail(std::string("checkpoint failed: ") + sqlite3_errmsg(db));
            }
            if (restart) {
                walPagesNow.store(0, std::memory_order_relaxed);
                ClearRestartDue();
                restarted.notify_all();
            } else if (rc == SQLITE_OK &&
                       walPagesNow.load(std::memory_order_relaxed) >= earlyRestartPages) {
                // Restarting right after a round is the cheapest moment: the restart has to
                // sync only what was written since, and the writer waits for nothing else.
                restartDue = true;
                restartDueFlag.store(true, std::memory_order_release);
                SetRequested(true);
                continue;
            }
            // The log restarts only once every page is copied, so pages written during the
            // round call for another one even if no more writes come. Back-to-back rounds
            // cannot catch up with writes that never pause, and their disk syncs slow the
            // writer: pause in between.
            if (rc == SQLITE_OK && walPagesNow.load(std::memory_order_relaxed) > copiedPages) {
                SetRequested(true);
            }
            wake.wait_for(lock, kRoundPause, [this] { return stopping || restartDue; });
        }
    }

    void SetRequested(bool value) {
        requested = value;
        requestedFlag.store(value, std::memory_order_relaxed);
    }
    void ClearRestartDue() {
        restartDue = false;
        restartDueFlag.store(false, std::memory_order_release);
    }
    void Fail(std::string text) {
        error = std::move(text);
        hasError.store(true, std::memory_order_release);
    }

    sqlite3* db;
    const int checkpointPages;
    const int restartPages;
    const int earlyRestartPages;
    BusyWait busy;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable restarted;
    bool requested = false;
    bool restartDue = false;
    bool stopping = false;
    std::atomic<bool> restartDueFlag{false};
    std::atomic<bool> requestedFlag{false};
    std::atomic<int> walPagesNow{0};
    std::atomic<bool> hasError{false};
    std::string error;
    std::thread thread;
};

}  // namespace engine::sqlite_detail
