#include "engine/storage/backends/WebLocksSaveLock.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

// Every lock of the page, so an answer finds the object that asked. Ids are never reused: an
// answer for a lock already destroyed finds nothing and gives a granted hold straight back.
std::map<int, WebLocksSaveLock*>& Locks() {
    static std::map<int, WebLocksSaveLock*> locks;
    return locks;
}
int lastId = 0;

// clang-format off
EM_JS(int, mt_web_locks_available, (), {
    return (typeof navigator === "object" && navigator.locks &&
            typeof navigator.locks.request === "function") ? 1 : 0;
});

// The callback answers at once; while this side holds the lock it returns a promise, and the
// browser keeps the lock until Release resolves it (or the tab goes).
EM_JS(void, mt_web_locks_request, (int id, const char* name), {
    var releases = Module.mtSaveLockReleases = Module.mtSaveLockReleases || {};
    var answer = function(held) { Module["_mt_web_lock_answer"](id, held ? 1 : 0); };
    try {
        navigator.locks.request(UTF8ToString(name), { mode: "exclusive", ifAvailable: true },
            function(lock) {
                if (!lock) { answer(false); return undefined; }
                return new Promise(function(resolve) {
                    releases[id] = resolve;
                    answer(true);
                });
            }).catch(function(error) {
                console.warn("save: the save's lock could not be asked for: " + error);
                if (!releases[id]) answer(false);
            });
    } catch (error) {
        console.warn("save: the save's lock could not be asked for: " + error);
        setTimeout(function() { answer(false); }, 0);
    }
});

EM_JS(void, mt_web_locks_release, (int id), {
    var releases = Module.mtSaveLockReleases || {};
    var resolve = releases[id];
    delete releases[id];
    if (resolve) resolve();
});
// clang-format on

}  // namespace

bool WebLocksSaveLock::Available() {
    return mt_web_locks_available() == 1;
}

WebLocksSaveLock::WebLocksSaveLock(std::string name) : name(std::move(name)) {}

WebLocksSaveLock::~WebLocksSaveLock() {
    Release();
    for (const auto& [id, answer] : waiting) Locks().erase(id);
}

void WebLocksSaveLock::RequestIfAvailable(std::function<void(bool held)> answer) {
    const int id = ++lastId;
    waiting.emplace(id, std::move(answer));
    Locks().emplace(id, this);
    mt_web_locks_request(id, name.c_str());
}

void WebLocksSaveLock::Release() {
    if (heldId == 0) return;
    mt_web_locks_release(std::exchange(heldId, 0));
}

void WebLocksSaveLock::Answer(int id, bool held) {
    const auto found = Locks().find(id);
    if (found == Locks().end()) {
        if (held) mt_web_locks_release(id);
        return;
    }
    WebLocksSaveLock& lock = *found->second;
    Locks().erase(found);
    auto answer = std::move(lock.waiting.at(id));
    lock.waiting.erase(id);
    if (held) {
        // One hold at a time: a second grant (asked again before the first came) goes back.
        if (lock.heldId != 0) {
            mt_web_locks_release(id);
        } else {
            lock.heldId = id;
        }
    }
    if (answer) answer(held);
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mt_web_lock_answer(int id, int held) {
    engine::WebLocksSaveLock::Answer(id, held != 0);
}
