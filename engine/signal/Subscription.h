#pragma once

#include <memory>
#include <utility>

namespace engine {

namespace detail {
// Shared by a subscription and the list entry it made: an announcement already running
// skips an entry whose subscription has ended, because its subscriber may be gone by then.
struct SubscriptionClaim {
    bool live = true;
};
}  // namespace detail

// One entry in a subscriber list, owned: when the subscription is destroyed (or reset, or
// assigned over) the entry goes with it. A component keeps the subscriptions it makes as
// members, so its entries can never outlive it. Move-only; a list that is gone first makes
// the end a no-op.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : list(std::move(other.list)),
          claim(std::move(other.claim)),
          release(std::exchange(other.release, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list = std::move(other.list);
            claim = std::move(other.claim);
            release = std::exchange(other.release, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Takes the entry out now, as Remove would (the last entry of the same callback), and
    // keeps an announcement in progress from reaching it.
    void Reset() noexcept {
        if (claim) {
            claim->live = false;
            if (const std::shared_ptr<void> target = list.lock())
                release(target.get(), claim.get());
        }
        list.reset();
        claim.reset();
        release = nullptr;
    }

private:
    template <class... Args>
    friend class SubscriberList;
    using Release = void (*)(void* list, const detail::SubscriptionClaim* claim) noexcept;

    Subscription(std::weak_ptr<void> list, std::shared_ptr<detail::SubscriptionClaim> claim,
                 Release release)
        : list(std::move(list)), claim(std::move(claim)), release(release) {}

    std::weak_ptr<void> list;
    std::shared_ptr<detail::SubscriptionClaim> claim;
    Release release = nullptr;
};

}  // namespace engine
