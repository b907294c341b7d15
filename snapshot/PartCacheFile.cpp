#include "snapshot/PartCacheFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kestrum::snapshot {

namespace {

// Changes whenever what an entry holds, or how a part is gathered, smoothed or painted, changes.
constexpr std::string_view kMagic = "kestrum-snapshot part 2\n";

// The triangles and lines are kept as they lie in memory, to be copied back whole: a large set's
// parts come to tens of megabytes. Their types must hold no padding, whose bytes would be
// undefined, and the arrays start at multiples of 8 bytes, so that an entry mapped into memory
// holds them where they may be read as they are.
static_assert(std::is_trivially_copyable_v<MeshTriangle> && sizeof(MeshTriangle) == 6 * sizeof(Vec3f) + 8);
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
    template <typename T, typename Allocator>
    void PutArray(const std::vector<T, Allocator>& items) {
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
    Reader(std::string_view bytes, std::size_t offset) : rest_(bytes), offset_(offset) {}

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
    // An array as PutArray wrote it, each paint's source checked: a damaged one would name a kind
    // there is not.
    template <typename T, typename Allocator>
    bool GetArray(std::vector<T, Allocator>& items) {
        std::uint64_t count = 0;
        if (!Get(count)) return false;
        const std::size_t padding = (kArrayAlignment - offset_ % kArrayAlignment) % kArrayAlignment;
        if (rest_.size() < padding) return false;
        Skip(padding);
        if (count > rest_.size() / sizeof(T)) return false;
        const T* first = reinterpret_cast<const T*>(rest_.data());
        items.assign(first, first + count);
        Skip(count * sizeof(T));
        return std::all_of(items.begin(), items.end(),
                           [](const T& item) { return item.paint.source <= Paint::Source::PlacedEdge; });
    }
    bool AtEnd() const { return rest_.empty(); }

private:
    void Skip(std::size_t bytes) {
        rest_.remove_prefix(bytes);
        offset_ += bytes;
    }

    std::string_view rest_;
    std::size_t offset_;
};

std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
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
    out.Put(Crc(out.Bytes()));
    return std::move(out.Bytes());
}

std::optional<CachedPart> DecodeCachedPart(std::string_view bytes) {
    std::uint32_t crc = 0;
    if (bytes.size() < kMagic.size() + sizeof crc || !bytes.starts_with(kMagic)) return std::nullopt;
    std::memcpy(&crc, bytes.data() + bytes.size() - sizeof crc, sizeof crc);
    bytes.remove_suffix(sizeof crc);
    if (Crc(bytes) != crc) return std::nullopt;
    Reader in(bytes.substr(kMagic.size()), kMagic.size());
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
