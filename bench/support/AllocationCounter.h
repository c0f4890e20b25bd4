#pragma once

// Counts every heap allocation of the benchmark program, so a benchmark can report how many a
// steady frame makes. Replacing the global operator new may happen once per program: include
// this header from exactly one source file of a benchmark.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<std::size_t> allocations{0};
inline std::size_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench_support

void* operator new(std::size_t size) {
    bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
