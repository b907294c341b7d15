#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "snapshot/Mesh.h"

namespace kestrum::snapshot {

// Stands for the model file in the stamp of one of its sub-files, whose time of change is then a
// hash of its lines.
inline constexpr std::string_view kModelSubFile = "(a sub-file of the model)";

// A file as it was when a part was read from it.
struct FileStamp {
    std::string path;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// One file a cached part was gathered from, by the name it was placed under.
struct CachedFile {
    std::string name;
    FileStamp stamp;
};

// Where a part kept between runs came from.
struct CachedPartRecord {
    std::string key;                // what it is the part of; entries are found by a hash of it
    std::vector<CachedFile> files;  // every file it was gathered from, its own first
    std::uint64_t units = 0;        // of the picture's budget, that gathering it took
};

// A part gathered and smoothed, as kept between runs.
struct CachedPart : CachedPartRecord {
    Mesh mesh;
    MeshBounds bounds;  // of the mesh, as BoundsOf gives them
};

// The bytes of an entry, closed by a checksum of all before it, as pieces to be written one after
// another: its head and tail are made here, its triangles and lines are the mesh's own arrays,
// written from where they lie rather than copied, as a large part's come to megabytes. The mesh
// must outlive it.
class EncodedPart {
public:
    EncodedPart(const CachedPartRecord& record, const Mesh& mesh, const MeshBounds& bounds);
    EncodedPart(const EncodedPart&) = delete;
    EncodedPart& operator=(const EncodedPart&) = delete;

    const std::vector<std::string_view>& Pieces() const { return pieces_; }

private:
    std::string head_;
    std::string tail_;
    std::vector<std::string_view> pieces_;
};

// Nothing for bytes that are not a whole entry of this program's present form: damaged, cut
// short, or written by another version. The bytes start at a multiple of 8 bytes in memory; the
// part's triangles and lines are read where they lie there, and `keeper` keeps them for as long as
// the part is used.
std::optional<CachedPart> DecodeCachedPart(std::string_view bytes, std::shared_ptr<const void> keeper);

}  // namespace kestrum::snapshot
