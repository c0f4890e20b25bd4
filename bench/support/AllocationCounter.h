#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can report how many a
// steady frame makes. Replacing the global operator new may happen once per program: include
// this header from exactly one source file of a benchmark.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<std::size_t> allocations{0};
inline std::size_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}

// Counts the allocations made while it lives (a benchmark's timed loop) and reports them per
// iteration as the counter `name`.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state, const char* name = "allocs")
        : state(state), name(name), start(Allocations()) {}
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter() {
        state.counters[name] =
            benchmark::Counter(static_cast<double>(Made()), benchmark::Counter::kAvgIterations);
    }

    // The allocations since it was made.
    std::size_t Made() const { return Allocations() - start; }

private:
    benchmark::State& state;
    const char* name;
    std::size_t start;
};
}  // namespace bench_support

void* operator new(std::size_t size) {
    bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
