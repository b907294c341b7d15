#include "snapshot/LargePageHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kestrum::snapshot {

namespace {

// A large page on x86-64 and on most ARM systems.
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Address space set aside for the heap, not memory: only what is touched is. The most a picture
// may gather is a few hundred megabytes; beyond this the heap grows in small pages as usual.
constexpr std::size_t kReserved = std::size_t{512} << 20;

}  // namespace

void ServeHeapFromLargePages() {
    // Every block from the one heap, however large, as mapped blocks of their own would come in
    // small pages; and the heap never shrinks, so its pages serve again once freed.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // The heap grows by the block taken here and keeps it once it is freed: the advice holds for
    // every block later cut from it. Without the space, or the advice, the heap is as it was.
    void* reserved = std::malloc(kReserved);
    if (!reserved) return;
    const auto start = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t first = (start + kLargePage - 1) / kLargePage * kLargePage;
    const std::uintptr_t end = (start + kReserved) / kLargePage * kLargePage;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    std::free(reserved);
}

}  // namespace kestrum::snapshot
