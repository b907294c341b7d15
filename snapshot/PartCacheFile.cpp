#include "snapshot/PartCacheFile.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <type_traits>

namespace kestrum::snapshot {

namespace {

// Changes whenever what an entry holds, or how a part is gathered, smoothed or painted, changes.
constexpr std::string_view kMagic = "kestrum-snapshot part 1\n";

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
    void PutPaint(const Paint& paint) {
        Put(static_cast<std::uint8_t>(paint.source));
        Put(paint.own.face);
        Put(paint.own.edge);
        Put(paint.own.alpha);
    }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    template <typename T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (rest_.size() < sizeof value) return false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return true;
    }
    bool GetText(std::string& text) {
        std::uint32_t size = 0;
        if (!Get(size) || rest_.size() < size) return false;
        text.assign(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return true;
    }
    bool GetPaint(Paint& paint) {
        std::uint8_t source = 0;
        if (!Get(source) || source > static_cast<std::uint8_t>(Paint::Source::PlacedEdge)) return false;
        paint.source = static_cast<Paint::Source>(source);
        return Get(paint.own.face) && Get(paint.own.edge) && Get(paint.own.alpha);
    }
    // A count of things of at least `each` bytes that the rest can hold.
    bool GetCount(std::uint64_t& count, std::size_t each) { return Get(count) && count <= rest_.size() / each; }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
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
    const Mesh& mesh = part.mesh;
    out.Put(static_cast<std::uint64_t>(mesh.triangles.size()));
    for (const MeshTriangle& t : mesh.triangles) {
        out.Put(t.corners);
        out.Put(t.normals);
        out.PutPaint(t.paint);
    }
    out.Put(static_cast<std::uint64_t>(mesh.lines.size()));
    for (const MeshLine& l : mesh.lines) {
        out.Put(l.a);
        out.Put(l.b);
        out.PutPaint(l.paint);
    }
    out.Put(static_cast<std::uint64_t>(mesh.optionalLines.size()));
    for (const MeshOptionalLine& o : mesh.optionalLines) {
        out.Put(std::array<Vec3f, 4>{o.a, o.b, o.control1, o.control2});
        out.PutPaint(o.paint);
    }
    out.Put(Crc(out.Bytes()));
    return std::move(out.Bytes());
}

std::optional<CachedPart> DecodeCachedPart(std::string_view bytes) {
    std::uint32_t crc = 0;
    if (bytes.size() < kMagic.size() + sizeof crc || !bytes.starts_with(kMagic)) return std::nullopt;
    std::memcpy(&crc, bytes.data() + bytes.size() - sizeof crc, sizeof crc);
    bytes.remove_suffix(sizeof crc);
    if (Crc(bytes) != crc) return std::nullopt;
    Reader in(bytes.substr(kMagic.size()));
    CachedPart part;
    std::uint64_t count = 0;
    if (!in.GetText(part.key) || !in.GetCount(count, 24)) return std::nullopt;
    part.files.resize(count);
    for (CachedFile& file : part.files)
        if (!in.GetText(file.name) || !in.GetText(file.stamp.path) || !in.Get(file.stamp.size) ||
            !in.Get(file.stamp.modifiedNanoseconds))
            return std::nullopt;
    Mesh& mesh = part.mesh;
    if (!in.Get(part.units) || !in.GetCount(count, 2 * sizeof(std::array<Vec3f, 3>))) return std::nullopt;
    mesh.triangles.resize(count);
    for (MeshTriangle& t : mesh.triangles)
        if (!in.Get(t.corners) || !in.Get(t.normals) || !in.GetPaint(t.paint)) return std::nullopt;
    if (!in.GetCount(count, 2 * sizeof(Vec3f))) return std::nullopt;
    mesh.lines.resize(count);
    for (MeshLine& l : mesh.lines)
        if (!in.Get(l.a) || !in.Get(l.b) || !in.GetPaint(l.paint)) return std::nullopt;
    if (!in.GetCount(count, 4 * sizeof(Vec3f))) return std::nullopt;
    mesh.optionalLines.resize(count);
    for (MeshOptionalLine& o : mesh.optionalLines) {
        std::array<Vec3f, 4> points{};
        if (!in.Get(points) || !in.GetPaint(o.paint)) return std::nullopt;
        o.a = points[0];
        o.b = points[1];
        o.control1 = points[2];
        o.control2 = points[3];
    }
    if (!in.AtEnd()) return std::nullopt;
    return part;
}

}  // namespace kestrum::snapshot
