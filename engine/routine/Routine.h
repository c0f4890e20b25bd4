#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/FramePool.h"

namespace engine {

// What a suspended routine waits for; the scheduler reads it after each step.
enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

// A timed routine: a coroutine started by a component with Component::StartCoroutine.
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5); } }
// Its first step runs inside StartCoroutine. Awaiting anything other than the three waits
// below is not supported: the scheduler, not the awaiter, resumes routines (which also keeps
// resumption out of await_suspend, where the wasm toolchain cannot tail-call).
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine to the scheduler, which from then on owns its frame.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
template <RoutineWait Kind>
struct RoutineAwait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game (scaled) time; at time scale 0 it never ends.
inline detail::RoutineAwait<RoutineWait::Seconds> WaitForSeconds(double seconds) {
    return {seconds};
}
// Waits until the end of the current frame, after rendering.
inline detail::RoutineAwait<RoutineWait::EndOfFrame> WaitForEndOfFrame() {
    return {};
}
// Waits one frame: resumes after the per-frame calls of the next frame.
inline detail::RoutineAwait<RoutineWait::NextFrame> WaitOneFrame() {
    return {};
}

// Identifies one started routine, for StopCoroutine. Zero means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
