#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace kestrum::snapshot {

// Memory of at least `bytes`, on the processor's large pages where the system lends them, to be
// given back with std::free. Throws std::bad_alloc when there is none.
void* AllocateLarge(std::size_t bytes);

// The values of a canvas, in memory from AllocateLarge. A canvas for a picture of 1280 x 960,
// drawn at twice the size, spans 40 MB: in pages of 4 KB the system is interrupted ten thousand
// times to hand them out, which takes longer than drawing a brick, and in a virtual machine far
// longer; in large pages, a few dozen times.
template <typename T>
class LargeBuffer {
public:
    LargeBuffer(std::size_t count, T value) : memory_(AllocateLarge(count * sizeof(T))), count_(count) {
        std::uninitialized_fill_n(data(), count, value);
    }

    T* data() { return static_cast<T*>(memory_.get()); }
    const T* data() const { return static_cast<const T*>(memory_.get()); }
    std::size_t size() const { return count_; }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }

private:
    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };

    std::unique_ptr<void, Free> memory_;
    std::size_t count_;
};

// An allocator that takes blocks of a megabyte or more from AllocateLarge, for the arrays of a
// large set's parts: tens of megabytes each run, which in pages of 4 KB cost more to hand out than
// to fill.
template <typename T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kLargeBlock) return static_cast<T*>(AllocateLarge(bytes));
        if (void* memory = std::malloc(bytes)) return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }

    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }

private:
    static constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
};

}  // namespace kestrum::snapshot
