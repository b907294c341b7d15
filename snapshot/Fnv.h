#pragma once

#include <cstdint>
#include <string_view>

namespace kestrum::snapshot {

// FNV-1a of 64 bits: a hash that tells texts and tables apart, quick to take and the same on every
// run, not one to keep anything secret with.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) AddByte(static_cast<unsigned char>(c));
    }
    // The value's eight bytes, lowest first.
    void Add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte, value >>= 8) AddByte(value & 0xFF);
    }
    std::uint64_t Value() const { return hash_; }

private:
    void AddByte(std::uint64_t byte) { hash_ = (hash_ ^ byte) * 0x100000001B3ULL; }

    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

inline std::uint64_t Fnv1aOf(std::string_view bytes) {
    Fnv1a hash;
    hash.Add(bytes);
    return hash.Value();
}

}  // namespace kestrum::snapshot
