#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "snapshot/LargeBuffer.h"

namespace kestrum::snapshot {

// The triangles or lines of a mesh: held in an array of its own, or read in place from memory that
// another object keeps, as the parts kept between runs are read where they lie in the entries read
// from their files: a large set's parts come to tens of megabytes, which cost more to copy than to
// draw.
// Anything that changes the items copies those read in place first.
template <typename T>
class MeshArray {
public:
    MeshArray() = default;
    MeshArray(const MeshArray& other) : owned_(other.begin(), other.end()) {}
    MeshArray(MeshArray&&) noexcept = default;
    MeshArray& operator=(const MeshArray& other) {
        if (this != &other) *this = MeshArray(other);
        return *this;
    }
    MeshArray& operator=(MeshArray&&) noexcept = default;

    // `count` items at `first`, which `keeper` keeps in memory for as long as they are read.
    static MeshArray InPlace(const T* first, std::size_t count, std::shared_ptr<const void> keeper) {
        MeshArray items;
        items.first_ = first;
        items.count_ = count;
        items.keeper_ = std::move(keeper);
        return items;
    }

    std::size_t size() const { return keeper_ ? count_ : owned_.size(); }
    bool empty() const { return size() == 0; }
    const T* data() const { return keeper_ ? first_ : owned_.data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& operator[](std::size_t index) const { return data()[index]; }

    T* begin() { return Own().data(); }
    T* end() { return Own().data() + owned_.size(); }
    T& operator[](std::size_t index) { return Own()[index]; }
    void push_back(const T& item) { Own().push_back(item); }
    void reserve(std::size_t count) { Own().reserve(count); }
    void clear() { *this = MeshArray(); }

private:
    std::vector<T, LargePageAllocator<T>>& Own() {
        if (keeper_) {
            owned_.assign(first_, first_ + count_);
            keeper_.reset();
        }
        return owned_;
    }

    std::vector<T, LargePageAllocator<T>> owned_;
    const T* first_ = nullptr;
    std::size_t count_ = 0;
    std::shared_ptr<const void> keeper_;  // set while the items are read in place
};

}  // namespace kestrum::snapshot
