#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The scene's wiring: listeners the scene builder adds, invoked with no argument or one
// value. Without listeners it does nothing. Listeners are never removed one by one, so plain
// std::function is enough; the list is copied on write, so a listener that adds another
// does not disturb the invocation in progress and invoking allocates nothing.
template <class... Args>
class EditorEvent {
public:
    void AddListener(std::function<void(Args...)> listener) {
        auto next = listeners ? std::make_shared<List>(*listeners) : std::make_shared<List>();
        next->push_back(std::move(listener));
        listeners = std::move(next);
    }
    void RemoveAllListeners() { listeners.reset(); }
    std::size_t ListenerCount() const { return listeners ? listeners->size() : 0; }

    void Invoke(Args... args) const {
        if (!listeners) return;
        const std::shared_ptr<const List> snapshot = listeners;
        for (const auto& listener : *snapshot) listener(args...);
    }

private:
    using List = std::vector<std::function<void(Args...)>>;
    std::shared_ptr<const List> listeners;
};

}  // namespace engine
