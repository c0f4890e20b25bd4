#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/signal/Delegate.h"
#include "engine/signal/Subscription.h"

namespace engine {

// A multicast list with the game's rules: subscribers run in the order of adding, a callback
// added twice runs twice, Remove takes out the last matching entry, and an announcement in
// progress keeps running over the list as it was when it began (copy on write, so an
// announcement itself allocates nothing).
//
// Subscribe adds an entry owned by the Subscription it returns; keep that as a member of the
// subscriber. Add makes an entry nobody owns: only for a subscriber that outlives the list,
// or one that pairs it with Remove by hand.
template <class... Args>
class SubscriberList {
public:
    using Callback = Delegate<Args...>;

    SubscriberList() = default;
    // Subscriptions point at this list, so it stays where it is.
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    void Add(Callback callback) { Insert(std::move(callback), nullptr); }

    template <auto Method, class C>
    void Add(C* object) {
        Add(Callback::template Bind<Method>(object));
    }

    // Adds the callback and returns the owner of its entry: ending the subscription takes
    // out one entry of this callback, the last one, as Remove does. When two subscriptions
    // hold the same callback, each takes out one.
    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto claim = std::make_shared<detail::SubscriptionClaim>();
        Insert(std::move(callback), claim);
        return Subscription(state, std::move(claim), &ReleaseClaim);
    }

    template <auto Method, class C>
    [[nodiscard]] Subscription Subscribe(C* object) {
        return Subscribe(Callback::template Bind<Method>(object));
    }

    // Returns whether a matching entry was found. A subscription whose entry was removed here
    // takes out nothing when it ends.
    bool Remove(const Callback& callback) {
        if (!state) return false;
        const Entries& current = *state->entries;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i].callback == callback) {
                auto next = std::make_shared<Entries>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                state->entries = std::move(next);
                return true;
            }
        }
        return false;
    }

    template <auto Method, class C>
    bool Remove(C* object) {
        return Remove(Callback::template Bind<Method>(object));
    }

    void Invoke(Args... args) const {
        if (!state) return;
        const std::shared_ptr<const Entries> snapshot = state->entries;
        for (const Entry& entry : *snapshot)
            if (!entry.claim || entry.claim->live) entry.callback(args...);
    }

    bool HasSubscribers() const { return state && !state->entries->empty(); }
    std::size_t Count() const { return state ? state->entries->size() : 0; }
    void Clear() {
        if (state) state->entries = std::make_shared<const Entries>();
    }

private:
    struct Entry {
        Callback callback;
        // Set when a Subscription owns the entry.
        std::shared_ptr<detail::SubscriptionClaim> claim;
    };
    using Entries = std::vector<Entry>;
    // What subscriptions point at, weakly: it goes when the list goes.
    struct State {
        std::shared_ptr<const Entries> entries = std::make_shared<const Entries>();
    };

    void Insert(Callback callback, std::shared_ptr<detail::SubscriptionClaim> claim) {
        detail::RequireTarget(static_cast<bool>(callback));
        if (!state) state = std::make_shared<State>();
        auto next = std::make_shared<Entries>(*state->entries);
        next->push_back(Entry{std::move(callback), std::move(claim)});
        state->entries = std::move(next);
    }

    // Ends one subscription. Entries of the same callback are interchangeable but for their
    // place, so the last owned one goes, as with Remove; when that was another
    // subscription's, the entry this one owned passes to that subscription.
    static void ReleaseClaim(void* list, const detail::SubscriptionClaim* claim) noexcept {
        State& s = *static_cast<State*>(list);
        const Entries& current = *s.entries;
        std::size_t own = current.size();
        for (std::size_t i = 0; i < current.size(); ++i)
            if (current[i].claim.get() == claim) own = i;
        if (own == current.size()) return;  // removed by hand or cleared already
        std::size_t last = own;
        for (std::size_t i = current.size(); i-- > own + 1;) {
            if (current[i].claim && current[i].callback == current[own].callback) {
                last = i;
                break;
            }
        }
        auto next = std::make_shared<Entries>(current);
        if (last != own) (*next)[own].claim = (*next)[last].claim;
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(last));
        s.entries = std::move(next);
    }

    std::shared_ptr<State> state;
};

}  // namespace engine
