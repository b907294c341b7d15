#include "snapshot/MeshNormals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

namespace kestrum::snapshot {

namespace {

// Points closer than this, in LDraw units, are one vertex: parts are drawn to a thousandth.
constexpr double kWeldStep = 1.0 / 1024;
const double kCreaseCosine = std::cos(30 * std::numbers::pi / 180);
// The largest parts, baseplates, have about 120,000 triangles.
constexpr std::size_t kLargestSmoothedMesh = 250'000;

// Spreads every bit of a key over all bits of the result, so that neighbouring keys land far
// apart in a table (the finaliser of SplitMix64).
std::uint64_t Mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

struct PointKey {
    std::int64_t x, y, z;
    friend bool operator==(const PointKey&, const PointKey&) = default;
};

std::uint64_t HashOf(const PointKey& k) {
    return Mix(static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL +
               static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4FULL + static_cast<std::uint64_t>(k.z));
}
std::uint64_t HashOf(std::uint64_t key) { return Mix(key); }

// Numbers keys 0, 1, 2, ... in the order they are first added, in a table of open addressing: a
// model smooths hundreds of meshes, and this is much of the work. The table starts at the size
// expected and grows to stay at most half full.
template <typename Key>
class Numbering {
public:
    explicit Numbering(std::size_t expected) {
        std::size_t size = 64;
        while (size < expected) size *= 2;
        slots_.assign(size, 0);
        keys_.reserve(expected);
    }

    std::uint32_t Add(const Key& key) {
        std::size_t slot = SlotOf(key);
        for (; slots_[slot] != 0; slot = Next(slot))
            if (keys_[slots_[slot] - 1] == key) return slots_[slot] - 1;
        keys_.push_back(key);
        slots_[slot] = static_cast<std::uint32_t>(keys_.size());
        if (2 * keys_.size() > slots_.size()) Grow();
        return static_cast<std::uint32_t>(keys_.size() - 1);
    }
    std::optional<std::uint32_t> Find(const Key& key) const {
        for (std::size_t slot = SlotOf(key); slots_[slot] != 0; slot = Next(slot))
            if (keys_[slots_[slot] - 1] == key) return slots_[slot] - 1;
        return std::nullopt;
    }
    std::size_t Size() const { return keys_.size(); }

private:
    std::size_t SlotOf(const Key& key) const { return static_cast<std::size_t>(HashOf(key)) & (slots_.size() - 1); }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    void Grow() {
        slots_.assign(2 * slots_.size(), 0);
        for (std::size_t number = 0; number < keys_.size(); ++number) {
            std::size_t slot = SlotOf(keys_[number]);
            while (slots_[slot] != 0) slot = Next(slot);
            slots_[slot] = static_cast<std::uint32_t>(number + 1);
        }
    }

    std::vector<std::uint32_t> slots_;  // a key's number plus one, 0 where free
    std::vector<Key> keys_;
};

// The grid point nearest to p. Points beyond any real part share the grid's far end; the
// conversion must not overflow, and std::llround costs a call.
PointKey KeyOf(Vec3f p) {
    static constexpr double kFarEnd = 1e15;
    const auto step = [](float v) {
        const double scaled = std::clamp(v / kWeldStep, -kFarEnd, kFarEnd);
        return static_cast<std::int64_t>(scaled + (scaled >= 0 ? 0.5 : -0.5));
    };
    return {step(p.x), step(p.y), step(p.z)};
}

// The angle, from 0 to pi, whose sine and cosine are proportional to `sine` (not negative) and
// `cosine`: atan2 to about 1e-5, without a library call for each corner of every part.
double AngleOf(double sine, double cosine) {
    const double across = std::abs(cosine);
    if (sine == 0 && across == 0) return 0;
    const bool steep = sine > across;
    const double x = steep ? across / sine : sine / across;  // from 0 to 1
    const double x2 = x * x;
    const double flat = x * (0.9998660 + x2 * (-0.3302995 + x2 * (0.1801410 + x2 * (-0.0851330 + x2 * 0.0208351))));
    const double angle = steep ? std::numbers::pi / 2 - flat : flat;
    return cosine < 0 ? std::numbers::pi - angle : angle;
}

std::uint64_t EdgeKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32 | b) : (std::uint64_t{b} << 32 | a);
}

// Corners joined into smooth groups. Each corner knows whether its face is wound against the
// group's first corner's, so directions can be added up whatever the winding.
class CornerGroups {
public:
    explicit CornerGroups(std::size_t corners) : parent_(corners), flipped_(corners, 0) {
        for (std::size_t i = 0; i < corners; ++i) parent_[i] = static_cast<std::uint32_t>(i);
    }

    // The group's first corner, and whether `corner` is wound against it.
    std::pair<std::uint32_t, bool> Find(std::uint32_t corner) {
        std::uint8_t flipped = 0;
        std::uint32_t root = corner;
        while (parent_[root] != root) {
            flipped ^= flipped_[root];
            root = parent_[root];
        }
        // Point the corners passed straight at the root, keeping what each knows of its winding.
        std::uint8_t rest = flipped;
        while (parent_[corner] != root && parent_[corner] != corner) {
            const std::uint32_t next = parent_[corner];
            const std::uint8_t own = flipped_[corner];
            parent_[corner] = root;
            flipped_[corner] = rest;
            rest ^= own;
            corner = next;
        }
        return {root, flipped != 0};
    }

    void Join(std::uint32_t a, std::uint32_t b, bool against) {
        const auto [rootA, flippedA] = Find(a);
        const auto [rootB, flippedB] = Find(b);
        if (rootA == rootB) return;
        parent_[rootB] = rootA;
        flipped_[rootB] = static_cast<std::uint8_t>(flippedA ^ flippedB ^ against);
    }

private:
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> flipped_;
};

// What can be said of an edge: a line of either kind may lie on it.
struct EdgeMarks {
    bool hard = false;  // an edge line lies on it
    bool soft = false;  // an optional line lies on it
};

class Smoothing {
public:
    explicit Smoothing(Mesh& mesh)
        : mesh_(mesh),
          corners_(static_cast<std::uint32_t>(3 * mesh.triangles.size())),
          points_(corners_),
          edges_(2 * corners_),
          groups_(corners_) {
        vertices_.reserve(corners_);
        faceNormals_.reserve(mesh.triangles.size());
        for (const MeshTriangle& t : mesh.triangles) {
            for (Vec3f corner : t.corners) vertices_.push_back(points_.Add(KeyOf(corner)));
            const Vec3 a = ToDouble(t.corners[0]), b = ToDouble(t.corners[1]), c = ToDouble(t.corners[2]);
            const Vec3 normal = Cross(b - a, c - a);
            const double length = Length(normal);
            faceNormals_.push_back(length > 0 ? normal * (1 / length) : Vec3{});
        }
    }

    void Run() {
        // Each side of a triangle, numbered by the edge it lies on.
        std::vector<std::uint32_t> sides(corners_);
        for (std::uint32_t corner = 0; corner < corners_; ++corner)
            sides[corner] = edges_.Add(EdgeKey(vertices_[corner], vertices_[NextCorner(corner)]));
        std::vector<EdgeMarks> marks(edges_.Size());
        for (const MeshLine& line : mesh_.lines)
            if (const auto edge = EdgeUnder(line)) marks[*edge].hard = true;
        for (const MeshStudLine& line : mesh_.studLines)
            if (const auto edge = EdgeUnder(line)) marks[*edge].hard = true;
        for (const MeshOptionalLine& line : mesh_.optionalLines)
            if (const auto edge = EdgeUnder(line)) marks[*edge].soft = true;
        // Faces meeting at one edge: each is joined to the one met before, which covers the usual two.
        constexpr std::uint32_t kNone = UINT32_MAX;
        std::vector<std::uint32_t> lastSide(edges_.Size(), kNone);
        for (std::uint32_t corner = 0; corner < corners_; ++corner) {
            if (vertices_[corner] == vertices_[NextCorner(corner)]) continue;
            std::uint32_t& last = lastSide[sides[corner]];
            if (last != kNone) JoinAcross(last, corner, marks[sides[corner]]);
            last = corner;
        }
        SetNormals();
    }

private:
    static std::uint32_t NextCorner(std::uint32_t corner) { return corner % 3 == 2 ? corner - 2 : corner + 1; }

    template <typename Line>
    std::optional<std::uint32_t> EdgeUnder(const Line& line) const {
        const auto a = points_.Find(KeyOf(line.a)), b = points_.Find(KeyOf(line.b));
        if (!a || !b) return std::nullopt;
        return edges_.Find(EdgeKey(*a, *b));
    }

    // Joins the faces of two sides that lie on one edge, each side given by the corner it starts at.
    void JoinAcross(std::uint32_t first, std::uint32_t second, EdgeMarks marks) {
        if (marks.hard) return;
        // Faces wound alike run along their shared edge in opposite directions.
        const bool against = vertices_[first] == vertices_[second];
        const double cosine = Dot(faceNormals_[first / 3], faceNormals_[second / 3]) * (against ? -1 : 1);
        if (cosine < kCreaseCosine && !marks.soft) return;
        groups_.Join(first, against ? second : NextCorner(second), against);
        groups_.Join(NextCorner(first), against ? NextCorner(second) : second, against);
    }

    // Each face counts by its angle at the corner, so a face split in two counts as one.
    double AngleAt(std::uint32_t corner) const {
        const auto& c = mesh_.triangles[corner / 3].corners;
        const std::size_t k = corner % 3;
        const Vec3 at = ToDouble(c[k]);
        const Vec3 u = ToDouble(c[(k + 1) % 3]) - at;
        const Vec3 v = ToDouble(c[(k + 2) % 3]) - at;
        return AngleOf(Length(Cross(u, v)), Dot(u, v));
    }

    void SetNormals() {
        std::vector<std::pair<std::uint32_t, bool>> groupOf(corners_);
        std::vector<Vec3> sums(corners_);
        for (std::uint32_t corner = 0; corner < corners_; ++corner) {
            groupOf[corner] = groups_.Find(corner);
            const auto [root, flipped] = groupOf[corner];
            sums[root] = sums[root] + faceNormals_[corner / 3] * (AngleAt(corner) * (flipped ? -1 : 1));
        }
        for (std::uint32_t corner = 0; corner < corners_; ++corner) {
            const auto [root, flipped] = groupOf[corner];
            const double length = Length(sums[root]);
            const Vec3 normal = length > 0 ? sums[root] * ((flipped ? -1 : 1) / length) : faceNormals_[corner / 3];
            mesh_.triangles[corner / 3].normals[corner % 3] = ToFloat(normal);
        }
    }

    Mesh& mesh_;
    std::uint32_t corners_;  // three per triangle, numbered 3 t + k
    Numbering<PointKey> points_;
    Numbering<std::uint64_t> edges_;
    std::vector<std::uint32_t> vertices_;  // the point at each corner
    std::vector<Vec3> faceNormals_;        // of unit length, or zero for a face without area
    CornerGroups groups_;
};

}  // namespace

void SmoothNormals(Mesh& mesh) {
    if (mesh.triangles.size() > kLargestSmoothedMesh) return;
    Smoothing(mesh).Run();
}

}  // namespace kestrum::snapshot
