#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// A callback with nothing to call is a programmer error, caught where it is made or added
// rather than as a crash in some later announcement. Checked in every build type.
inline void RequireTarget(bool hasTarget) {
    if (hasTarget) return;
    std::fputs("engine: a delegate without a target cannot be bound or subscribed\n", stderr);
    std::abort();
}
}  // namespace detail

// A callback that can be compared, so it can be removed from a subscriber list again.
// A bound member function is an object pointer plus one captureless thunk per member:
// two delegates are equal when both match, and binding allocates nothing.
// A lambda can be wrapped too; it owns its closure and equals only its own copies.
template <class... Args>
class Delegate {
public:
    using Thunk = void (*)(void*, Args...);

    Delegate() = default;

    template <auto Method, class C>
    static Delegate Bind(C* object) {
        detail::RequireTarget(object != nullptr);
        Delegate d;
        d.object = object;
        d.thunk = [](void* o, Args... args) {
            (static_cast<C*>(o)->*Method)(std::forward<Args>(args)...);
        };
        return d;
    }

    template <class F>
    static Delegate FromCallable(F callable) {
        Delegate d;
        auto owned = std::make_shared<F>(std::move(callable));
        d.object = owned.get();
        d.thunk = [](void* o, Args... args) { (*static_cast<F*>(o))(std::forward<Args>(args)...); };
        d.closure = std::move(owned);
        return d;
    }

    void operator()(Args... args) const { thunk(object, std::forward<Args>(args)...); }
    // Whether there is something to call: a bound object or an owned callable.
    explicit operator bool() const { return thunk != nullptr && object != nullptr; }
    bool operator==(const Delegate& other) const {
        return object == other.object && thunk == other.thunk;
    }
    const void* Target() const { return object; }

private:
    void* object = nullptr;
    Thunk thunk = nullptr;
    std::shared_ptr<void> closure;
};

}  // namespace engine
