#include "snapshot/PartCacheFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace kestrum::snapshot {

namespace {

// Changes whenever what an entry holds, or how a part is gathered, smoothed or painted, changes.
constexpr std::string_view kMagic = "kestrum-snapshot part 7\n";

// The triangles and lines are kept as they lie in memory, to be read in place: a large set's parts
// come to tens of megabytes. Their types must hold no padding, whose bytes would be undefined, and
// the arrays start at multiples of 8 bytes, so that an entry read into memory that starts at one
// holds them where they may be read as they are.
static_assert(std::is_trivially_copyable_v<MeshTriangle> && sizeof(MeshTriangle) == 6 * sizeof(Vec3f) + 12);
static_assert(std::is_trivially_copyable_v<MeshLine> && sizeof(MeshLine) == 2 * sizeof(Vec3f) + 8);
static_assert(std::is_trivially_copyable_v<MeshStudLine> && sizeof(MeshStudLine) == 3 * sizeof(Vec3f) + 8);
static_assert(std::is_trivially_copyable_v<MeshOptionalLine> && sizeof(MeshOptionalLine) == 4 * sizeof(Vec3f) + 8);
static_assert(std::is_trivially_copyable_v<Vec3> && sizeof(Vec3) == 3 * sizeof(double));
constexpr std::size_t kArrayAlignment = 8;
constexpr char kZeros[kArrayAlignment] = {};

std::size_t PaddingAfter(std::size_t bytes) { return (kArrayAlignment - bytes % kArrayAlignment) % kArrayAlignment; }

template <typename T>
std::string_view BytesOf(const MeshArray<T>& items) {
    return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
}

template <typename T>
void Put(std::string& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(text);
}

class Reader {
public:
    // Reads `bytes`, which start at a multiple of 8 bytes in memory, from `from` on.
    Reader(std::string_view bytes, std::size_t from, std::shared_ptr<const void> keeper)
        : all_(bytes), at_(from), keeper_(std::move(keeper)) {}

    template <typename T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (Left() < sizeof value) return false;
        std::memcpy(&value, all_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool GetText(std::string& text) {
        std::uint32_t size = 0;
        if (!Get(size) || Left() < size) return false;
        text.assign(all_.substr(at_, size));
        at_ += size;
        return true;
    }
    // Passes over the zeros up to the next multiple of 8 bytes.
    bool Align() {
        const std::size_t padding = PaddingAfter(at_);
        if (Left() < padding) return false;
        at_ += padding;
        return true;
    }
    // `count` items from here, read in place, and the zeros after them. A paint whose source were
    // damaged would still settle to a colour, and the entry's checksum makes that all but
    // impossible.
    template <typename T>
    bool GetArray(std::uint64_t count, MeshArray<T>& items) {
        if (count > Left() / sizeof(T)) return false;
        items = MeshArray<T>::InPlace(reinterpret_cast<const T*>(all_.data() + at_), count, keeper_);
        at_ += count * sizeof(T);
        return Align();
    }
    bool AtEnd() const { return at_ == all_.size(); }

private:
    std::size_t Left() const { return all_.size() - at_; }

    std::string_view all_;
    std::size_t at_;
    std::shared_ptr<const void> keeper_;
};

// A checksum of eight bytes at a time, a multiplication each, in four lanes that the processor
// works on side by side, so that checking the tens of megabytes of a large set's parts takes a
// few milliseconds: any change of a word, and any two words swapped, changes it. Bytes may come in
// pieces of any size, as an entry is written from several places: the sum is that of the pieces
// joined.
class Checksum {
public:
    void Add(std::string_view bytes) {
        size_ += bytes.size();
        if (held_ > 0) {
            const std::size_t taken = std::min(kBlock - held_, bytes.size());
            std::copy_n(bytes.data(), taken, block_ + held_);
            held_ += taken;
            bytes.remove_prefix(taken);
            if (held_ < kBlock) return;
            AddBlock(block_);
            held_ = 0;
        }
        for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) AddBlock(bytes.data());
        std::copy(bytes.begin(), bytes.end(), block_);
        held_ = bytes.size();
    }

    std::uint64_t Value() const {
        std::uint64_t lanes[kLanes];
        std::copy(std::begin(lanes_), std::end(lanes_), lanes);
        for (std::size_t at = 0; at < held_; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, block_ + at, std::min<std::size_t>(8, held_ - at));
            Mix(lanes[0], word);
        }
        std::uint64_t sum = 0x9E3779B97F4A7C15ULL ^ size_;
        for (const std::uint64_t lane : lanes) Mix(sum, lane);
        return sum;
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = 8 * kLanes;

    static void Mix(std::uint64_t& lane, std::uint64_t word) {
        lane = (lane ^ word) * 0xBF58476D1CE4E5B9ULL;
        lane ^= lane >> 31;
    }
    void AddBlock(const char* block) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            std::uint64_t word = 0;
            std::memcpy(&word, block + 8 * lane, 8);
            Mix(lanes_[lane], word);
        }
    }

    std::uint64_t lanes_[kLanes] = {0, 1, 2, 3};
    std::uint64_t size_ = 0;
    char block_[kBlock] = {};
    std::size_t held_ = 0;  // bytes of block_ not yet added
};

}  // namespace

EncodedPart::EncodedPart(const CachedPartRecord& record, const Mesh& mesh, const MeshBounds& bounds) {
    head_.append(kMagic);
    PutText(head_, record.key);
    Put(head_, static_cast<std::uint64_t>(record.files.size()));
    for (const CachedFile& file : record.files) {
        PutText(head_, file.name);
        PutText(head_, file.stamp.path);
        Put(head_, file.stamp.size);
        Put(head_, file.stamp.modifiedNanoseconds);
    }
    Put(head_, record.units);
    Put(head_, bounds.low);
    Put(head_, bounds.high);
    Put(head_, bounds.points);
    Put(head_, static_cast<std::uint64_t>(mesh.triangles.size()));
    Put(head_, static_cast<std::uint64_t>(mesh.lines.size()));
    Put(head_, static_cast<std::uint64_t>(mesh.studLines.size()));
    Put(head_, static_cast<std::uint64_t>(mesh.optionalLines.size()));
    head_.append(PaddingAfter(head_.size()), '\0');
    pieces_.push_back(head_);
    for (const std::string_view array :
         {BytesOf(mesh.triangles), BytesOf(mesh.lines), BytesOf(mesh.studLines), BytesOf(mesh.optionalLines)}) {
        pieces_.push_back(array);
        pieces_.emplace_back(kZeros, PaddingAfter(array.size()));
    }
    Checksum checksum;
    for (const std::string_view piece : pieces_) checksum.Add(piece);
    Put(tail_, checksum.Value());
    pieces_.push_back(tail_);
}

std::optional<CachedPart> DecodeCachedPart(std::string_view bytes, std::shared_ptr<const void> keeper) {
    std::uint64_t checksum = 0;
    if (bytes.size() < kMagic.size() + sizeof checksum || !bytes.starts_with(kMagic)) return std::nullopt;
    std::memcpy(&checksum, bytes.data() + bytes.size() - sizeof checksum, sizeof checksum);
    bytes.remove_suffix(sizeof checksum);
    Checksum taken;
    taken.Add(bytes);
    if (taken.Value() != checksum) return std::nullopt;
    Reader in(bytes, kMagic.size(), std::move(keeper));
    CachedPart part;
    std::uint64_t files = 0, triangles = 0, lines = 0, studLines = 0, optionalLines = 0;
    // Each file named takes 24 bytes at least.
    if (!in.GetText(part.key) || !in.Get(files) || files > bytes.size() / 24) return std::nullopt;
    part.files.resize(files);
    for (CachedFile& file : part.files)
        if (!in.GetText(file.name) || !in.GetText(file.stamp.path) || !in.Get(file.stamp.size) ||
            !in.Get(file.stamp.modifiedNanoseconds))
            return std::nullopt;
    if (!in.Get(part.units) || !in.Get(part.bounds.low) || !in.Get(part.bounds.high) || !in.Get(part.bounds.points) ||
        !in.Get(triangles) || !in.Get(lines) || !in.Get(studLines) || !in.Get(optionalLines) || !in.Align() ||
        !in.GetArray(triangles, part.mesh.triangles) || !in.GetArray(lines, part.mesh.lines) ||
        !in.GetArray(studLines, part.mesh.studLines) || !in.GetArray(optionalLines, part.mesh.optionalLines) ||
        !in.AtEnd())
        return std::nullopt;
    return part;
}

}  // namespace kestrum::snapshot
