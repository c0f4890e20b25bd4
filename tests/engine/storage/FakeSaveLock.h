#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/storage/SaveLock.h"

namespace testing_support {

// The browser's lock manager for one site: one holder at a time, answers at once or, when
// `deferred`, when the test calls AnswerAll (the real API answers in a later task).
class FakeLockManager {
public:
    const void* holder = nullptr;
    bool deferred = false;
    std::vector<std::function<void()>> waiting;

    void AnswerAll() {
        auto answers = std::move(waiting);
        waiting.clear();
        for (auto& answer : answers) answer();
    }
};

// One tab's side of it. Destroying it is the tab dying: the browser releases its hold.
class FakeSaveLock final : public engine::SaveLock {
public:
    explicit FakeSaveLock(std::shared_ptr<FakeLockManager> manager) : manager(std::move(manager)) {}
    ~FakeSaveLock() override { Release(); }

    void RequestIfAvailable(std::function<void(bool)> answer) override {
        ++requests;
        auto decide = [this, answer = std::move(answer)] {
            const bool free = !manager->holder || manager->holder == this;
            if (free) manager->holder = this;
            answer(free);
        };
        if (manager->deferred) {
            manager->waiting.push_back(std::move(decide));
        } else {
            decide();
        }
    }
    void Release() override {
        if (manager->holder == this) manager->holder = nullptr;
    }

    int requests = 0;

private:
    std::shared_ptr<FakeLockManager> manager;
};

}  // namespace testing_support
