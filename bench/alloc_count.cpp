/*
 * Replaces the global operator new and delete for the whole program with versions built on malloc,
 * posix_memalign and free. The new forms pass through two helpers that raise one shared counter,
 * which a benchmark reads before and after its loop to get the difference.
 */
#include "bench/alloc_count.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// These are the allocator, so their free() of what their new returned is right.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<std::uint64_t> gAllocs{0};

void* countedAlloc(std::size_t n) {
    // Counted before the attempt, so a failed request counts too. Relaxed order is enough because
    // the counter guards no other data.
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a failure, so an empty request
    // asks for one byte.
    return std::malloc(n ? n : 1);
}

void* countedAlignedAlloc(std::size_t n, std::align_val_t a) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign rejects alignments below the size of a pointer: with 8-byte pointers, a
    // request for 4 is raised to 8.
    std::size_t al = std::max(static_cast<std::size_t>(a), sizeof(void*));
    return posix_memalign(&p, al, n ? n : 1) == 0 ? p : nullptr;
}
}  // namespace

std::uint64_t bench::allocations() { return gAllocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) {
    if (void* p = countedAlloc(n)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = countedAlignedAlloc(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return ::operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAlignedAlloc(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return countedAlignedAlloc(n, a);
}
// Memory from malloc and from posix_memalign both goes back through free, so the sized and aligned
// forms can ignore their extra arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
