#pragma once

#include <functional>
#include <vector>

namespace engine {

// The scene's wiring: listeners the scene builder adds, invoked with no argument or one
// value. Without listeners it does nothing. Listeners are never removed one by one, so plain
// std::function is enough here.
template <class... Args>
class EditorEvent {
public:
    void AddListener(std::function<void(Args...)> listener) {
        listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners;
        for (const auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners;
};

}  // namespace engine
