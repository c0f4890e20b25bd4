#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/signal/Delegate.h"

namespace engine {

// A multicast list with the game's rules: subscribers run in the order of adding, a callback
// added twice runs twice, Remove takes out the last matching entry, and an announcement in
// progress keeps running over the list as it was when it began (copy on write, so an
// announcement itself allocates nothing).
template <class... Args>
class SubscriberList {
public:
    using Callback = Delegate<Args...>;

    void Add(Callback callback) {
        auto next = std::make_shared<std::vector<Callback>>(Current());
        next->push_back(std::move(callback));
        entries = std::move(next);
    }

    template <auto Method, class C>
    void Add(C* object) {
        Add(Callback::template Bind<Method>(object));
    }

    // Returns whether a matching entry was found.
    bool Remove(const Callback& callback) {
        if (!entries) return false;
        auto it = std::find(entries->rbegin(), entries->rend(), callback);
        if (it == entries->rend()) return false;
        auto next = std::make_shared<std::vector<Callback>>(*entries);
        next->erase(next->begin() + (std::distance(it, entries->rend()) - 1));
        entries = std::move(next);
        return true;
    }

    template <auto Method, class C>
    bool Remove(C* object) {
        return Remove(Callback::template Bind<Method>(object));
    }

    void Invoke(Args... args) const {
        if (!entries) return;
        const std::shared_ptr<const std::vector<Callback>> snapshot = entries;
        for (const auto& callback : *snapshot) callback(args...);
    }

    bool HasSubscribers() const { return entries && !entries->empty(); }
    std::size_t Count() const { return entries ? entries->size() : 0; }
    void Clear() { entries.reset(); }

private:
    const std::vector<Callback>& Current() const {
        static const std::vector<Callback> empty;
        return entries ? *entries : empty;
    }

    std::shared_ptr<const std::vector<Callback>> entries;
};

}  // namespace engine
