// Replaces the global operator new with one that counts, so a benchmark can report the heap allocations
// a frame makes. Replacement functions must be defined once per program: include this header in the one
// source file of a benchmark program only.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<size_t> g_allocations{0};
inline size_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Counters of a benchmark whose iteration is one frame over `items` things: the heap allocations per
// frame since `before` (any is an error) and the time per item.
inline void ReportFrameAllocations(benchmark::State& state, size_t before, int64_t frames, int items,
                                   const char* perItem) {
    const size_t made = Allocations() - before;
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters[perItem] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (made > 0) state.SkipWithError("a frame allocated on the heap");
}
}  // namespace bench_support

void* operator new(size_t size) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return ::operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& t) noexcept {
    return ::operator new(size, t);
}
void* operator new(size_t size, std::align_val_t align) {
    bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const size_t a = static_cast<size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
// Everything above comes from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
