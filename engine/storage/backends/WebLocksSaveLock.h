#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/storage/SaveLock.h"

namespace engine {

// The save's lock in the browser: the Web Locks API, asked for without waiting
// (navigator.locks.request with mode "exclusive" and ifAvailable). The browser holds it for
// the tab until Release() or until the tab goes, also when it crashes or is killed, and it
// belongs to the tab itself, not to an id the tab keeps: a duplicated tab, which copies its
// session storage, is refused like any other.
class WebLocksSaveLock final : public SaveLock {
public:
    // Whether this browser has the API (navigator.locks.request is a function).
    static bool Available();

    explicit WebLocksSaveLock(std::string name = "mining-tycoon/save");
    ~WebLocksSaveLock() override;
    WebLocksSaveLock(const WebLocksSaveLock&) = delete;
    WebLocksSaveLock& operator=(const WebLocksSaveLock&) = delete;

    void RequestIfAvailable(std::function<void(bool held)> answer) override;
    void Release() override;

    // The browser's answer to request `id` (called from the page's script).
    static void Answer(int id, bool held);

private:
    std::string name;
    // The requests not answered yet, by id.
    std::map<int, std::function<void(bool)>> waiting;
    // The request whose lock this side holds, 0 for none.
    int heldId = 0;
};

}  // namespace engine
