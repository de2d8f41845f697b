#pragma once
// Counts the heap allocations of the program that includes this header (exactly one source file of
// one benchmark program may): the global operator new, every form, made on the thread that first
// asked for the counts (the game's thread), and malloc, calloc and realloc of every thread. The C++
// heap on the game's thread is what the game's own code allocates (its containers, its objects,
// the standard library on its behalf); malloc also counts SDL, the GL driver and its threads, and
// Box2D, whose blocks come from malloc.
//
// The replaced malloc passes on to glibc's own (__libc_malloc and its kin), so nothing else about
// the heap changes; the counters are relaxed atomics, so that threads count without a lock.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace counting_allocator {

/// Counts since the program started.
struct Counts {
    /// Global operator new on the counted thread.
    long long gameThreadNew = 0;
    /// malloc, calloc and realloc (operator new included, which calls malloc) on every thread.
    long long allThreadsMalloc = 0;
};

inline std::atomic<long long> newCount{0};
inline std::atomic<long long> mallocCount{0};
// The thread whose operator new is counted; unset (default id) until the first Now().
inline std::atomic<std::thread::id> countedThread{};

/// The counts so far. The first call makes the calling thread the counted one.
inline Counts Now() {
    std::thread::id none{};
    countedThread.compare_exchange_strong(none, std::this_thread::get_id());
    return {newCount.load(std::memory_order_relaxed), mallocCount.load(std::memory_order_relaxed)};
}

inline void* CountedNew(std::size_t size) {
    if (countedThread.load(std::memory_order_relaxed) == std::this_thread::get_id())
        newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

inline void* CountedAlignedNew(std::size_t size, std::size_t alignment) {
    if (countedThread.load(std::memory_order_relaxed) == std::this_thread::get_id())
        newCount.fetch_add(1, std::memory_order_relaxed);
    mallocCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = __libc_memalign(alignment, size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace counting_allocator

extern "C" {
void* malloc(std::size_t size) noexcept {
    counting_allocator::mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    counting_allocator::mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    counting_allocator::mallocCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
void free(void* pointer) noexcept {
    __libc_free(pointer);
}
}

void* operator new(std::size_t size) {
    return counting_allocator::CountedNew(size);
}
void* operator new[](std::size_t size) {
    return counting_allocator::CountedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counting_allocator::CountedNew(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counting_allocator::CountedNew(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return counting_allocator::CountedAlignedNew(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return counting_allocator::CountedAlignedNew(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept {
    std::free(pointer);
}
