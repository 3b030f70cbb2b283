#include "bench/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the program goes through these; the sizes counted are
// the blocks malloc hands out, so the figures are what the heap holds.

namespace {

std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};

void* Allocate(size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    const size_t inUse = g_inUse += malloc_usable_size(block);
    size_t peak = g_peak.load();
    while (inUse > peak && !g_peak.compare_exchange_weak(peak, inUse)) {
    }
    return block;
}

void Free(void* block) noexcept {
    if (block == nullptr)
        return;
    g_inUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

size_t HeapBytesInUse() { return g_inUse.load(); }

size_t HeapPeakBytes() { return g_peak.load(); }

void ResetHeapPeak() { g_peak = g_inUse.load(); }

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
