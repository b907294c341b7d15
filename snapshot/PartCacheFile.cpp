#include "snapshot/PartCacheFile.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kestrum::snapshot {

namespace {

// Changes whenever what an entry holds, or how a part is gathered, smoothed or painted, changes.
constexpr std::string_view kMagic = "kestrum-snapshot part 4\n";

// The triangles and lines are kept as they lie in memory, to be read in place: a large set's parts
// come to tens of megabytes. Their types must hold no padding, whose bytes would be undefined, and
// the arrays start at multiples of 8 bytes, so that an entry mapped into memory holds them where
// they may be read as they are.
static_assert(std::is_trivially_copyable_v<MeshTriangle> && sizeof(MeshTriangle) == 6 * sizeof(Vec3f) + 12);
static_assert(std::is_trivially_copyable_v<MeshLine> && sizeof(MeshLine) == 2 * sizeof(Vec3f) + 8);
static_assert(std::is_trivially_copyable_v<MeshOptionalLine> && sizeof(MeshOptionalLine) == 4 * sizeof(Vec3f) + 8);
constexpr std::size_t kArrayAlignment = 8;

class Writer {
public:
    template <typename T>
    void Put(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutText(std::string_view text) {
        Put(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
    }
    template <typename T>
    void PutArray(const MeshArray<T>& items) {
        Put(static_cast<std::uint64_t>(items.size()));
        bytes_.resize((bytes_.size() + kArrayAlignment - 1) / kArrayAlignment * kArrayAlignment, '\0');
        bytes_.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

class Reader {
public:
    // `offset` is where `bytes` start in the entry, which starts at a multiple of 8 bytes in memory.
    Reader(std::string_view bytes, std::size_t offset, std::shared_ptr<const void> keeper)
        : rest_(bytes), offset_(offset), keeper_(std::move(keeper)) {}

    template <typename T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (rest_.size() < sizeof value) return false;
        std::memcpy(&value, rest_.data(), sizeof value);
        Skip(sizeof value);
        return true;
    }
    bool GetText(std::string& text) {
        std::uint32_t size = 0;
        if (!Get(size) || rest_.size() < size) return false;
        text.assign(rest_.substr(0, size));
        Skip(size);
        return true;
    }
    // An array as PutArray wrote it, read in place. A paint whose source were damaged would still
    // settle to a colour, and the entry's checksum makes that all but impossible.
    template <typename T>
    bool GetArray(MeshArray<T>& items) {
        std::uint64_t count = 0;
        if (!Get(count)) return false;
        const std::size_t padding = (kArrayAlignment - offset_ % kArrayAlignment) % kArrayAlignment;
        if (rest_.size() < padding) return false;
        Skip(padding);
        if (count > rest_.size() / sizeof(T)) return false;
        items = MeshArray<T>::InPlace(reinterpret_cast<const T*>(rest_.data()), count, keeper_);
        Skip(count * sizeof(T));
        return true;
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    void Skip(std::size_t bytes) {
        rest_.remove_prefix(bytes);
        offset_ += bytes;
    }

    std::string_view rest_;
    std::size_t offset_;
    std::shared_ptr<const void> keeper_;
};

// A checksum of eight bytes at a time, a multiplication each, in four lanes that the processor
// works on side by side, so that checking the tens of megabytes of a large set's parts takes a
// few milliseconds: any change of a word, and any two words swapped, changes it.
std::uint64_t ChecksumOf(std::string_view bytes) {
    constexpr std::size_t kLanes = 4;
    std::uint64_t lanes[kLanes] = {0x9E3779B97F4A7C15ULL ^ bytes.size(), 1, 2, 3};
    const auto mix = [](std::uint64_t& lane, std::uint64_t word) {
        lane = (lane ^ word) * 0xBF58476D1CE4E5B9ULL;
        lane ^= lane >> 31;
    };
    std::size_t at = 0;
    for (; at + 8 * kLanes <= bytes.size(); at += 8 * kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            mix(lanes[lane], word);
        }
    for (; at < bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
        mix(lanes[0], word);
    }
    std::uint64_t sum = 0;
    for (const std::uint64_t lane : lanes) mix(sum, lane);
    return sum;
}

}  // namespace

std::string EncodeCachedPart(const CachedPart& part) {
    Writer out;
    out.Bytes().append(kMagic);
    out.PutText(part.key);
    out.Put(static_cast<std::uint64_t>(part.files.size()));
    for (const CachedFile& file : part.files) {
        out.PutText(file.name);
        out.PutText(file.stamp.path);
        out.Put(file.stamp.size);
        out.Put(file.stamp.modifiedNanoseconds);
    }
    out.Put(part.units);
    out.PutArray(part.mesh.triangles);
    out.PutArray(part.mesh.lines);
    out.PutArray(part.mesh.optionalLines);
    out.Put(ChecksumOf(out.Bytes()));
    return std::move(out.Bytes());
}

std::optional<CachedPart> DecodeCachedPart(std::string_view bytes, std::shared_ptr<const void> keeper) {
    std::uint64_t checksum = 0;
    if (bytes.size() < kMagic.size() + sizeof checksum || !bytes.starts_with(kMagic)) return std::nullopt;
    std::memcpy(&checksum, bytes.data() + bytes.size() - sizeof checksum, sizeof checksum);
    bytes.remove_suffix(sizeof checksum);
    if (ChecksumOf(bytes) != checksum) return std::nullopt;
    Reader in(bytes.substr(kMagic.size()), kMagic.size(), std::move(keeper));
    CachedPart part;
    std::uint64_t count = 0;
    // Each file named takes 24 bytes at least.
    if (!in.GetText(part.key) || !in.Get(count) || count > bytes.size() / 24) return std::nullopt;
    part.files.resize(count);
    for (CachedFile& file : part.files)
        if (!in.GetText(file.name) || !in.GetText(file.stamp.path) || !in.Get(file.stamp.size) ||
            !in.Get(file.stamp.modifiedNanoseconds))
            return std::nullopt;
    if (!in.Get(part.units) || !in.GetArray(part.mesh.triangles) || !in.GetArray(part.mesh.lines) ||
        !in.GetArray(part.mesh.optionalLines) || !in.AtEnd())
        return std::nullopt;
    return part;
}

}  // namespace kestrum::snapshot
