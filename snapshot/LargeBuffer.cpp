#include "snapshot/LargeBuffer.h"

#include <sys/mman.h>

#include <new>

namespace kestrum::snapshot {

namespace {

// A large page on x86-64 and on most ARM systems; where the system's is another size, or it
// lends none, the memory is only aligned more than it needs to be.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    const std::size_t rounded = (bytes / kLargePage + 1) * kLargePage;
    void* memory = std::aligned_alloc(kLargePage, rounded);
    if (!memory) throw std::bad_alloc();
    // Only advice: without it the memory comes in small pages, as any other.
    madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

}  // namespace kestrum::snapshot
