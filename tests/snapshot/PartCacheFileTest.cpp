/*
 * Round-trips a part's cache entry. A mesh parsed from LDraw text, given a stud line and smoothed
 * normals, is encoded with a record of its key, its source files with their stamps and its units.
 * It is then decoded from the joined bytes. The key, file list, bounds and every mesh array must
 * come back byte for byte, and so must a mesh with no lines. Flipping any one byte, or cutting the
 * entry short at any length, must make decoding fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "snapshot/LDrawParser.h"
#include "snapshot/MeshNormals.h"
#include "snapshot/PartCacheFile.h"

namespace kestrum::snapshot {
namespace {

// An entry as it is read from its file: joined, starting at a multiple of 8 bytes.
struct Entry {
    // The bytes held as 64-bit words, so the entry starts on an 8-byte boundary; the same storage
    // goes to DecodeCachedPart along with the view.
    std::shared_ptr<std::vector<std::uint64_t>> words;
    // The entry's length in bytes; the test shrinks it to cut the entry short without touching the
    // words.
    std::size_t size = 0;

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(words->data()), size}; }
    char& Byte(std::size_t at) { return reinterpret_cast<char*>(words->data())[at]; }
    std::optional<CachedPart> Decoded() const { return DecodeCachedPart(Bytes(), words); }
};

// Joins the encoder's pieces and copies them into bytes.size()/8 + 1 words; 100 bytes, for
// example, get 13 words (104 bytes).
Entry Joined(const EncodedPart& encoded) {
    std::string bytes;
    for (const std::string_view piece : encoded.Pieces()) bytes.append(piece);
    Entry entry{std::make_shared<std::vector<std::uint64_t>>(bytes.size() / 8 + 1), bytes.size()};
    std::memcpy(entry.words->data(), bytes.data(), bytes.size());
    return entry;
}

// An array's raw bytes, so the comparison covers each element exactly, padding included.
template <typename T>
std::string BytesOf(const MeshArray<T>& items) {
    return {reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T)};
}

TEST(PartCacheEntries, AnEntryReadsBackAsWrittenAndOneWithAnyByteChangedOrCutShortDoesNot) {
    Mesh mesh = OwnMesh(ParseLDraw("0 BFC CERTIFY CCW\n"
                                   "4 16 0 0 0 10 0 0 10 0 10 0 0 10\n3 4 0 0 0 0 -10 0 10 0 0\n"
                                   "2 24 0 0 0 10 0 0\n5 24 0 0 0 0 0 10 10 0 0 0 -10 0\n"),
                        BuiltInColours());
    // A stud line, drawn with the first line's paint, so that all four kinds of line are encoded.
    mesh.studLines.push_back({{0, 0, 0}, {0, 0, 10}, mesh.lines[0].paint, {0, -1, 0}});
    SmoothNormals(mesh);
    CachedPartRecord record;
    // A key with newlines and spaces, and two files each with a path and two stamp numbers.
    record.key = "library /ldraw\npart 3001.dat\n";
    record.files = {{"3001.dat", {"/ldraw/parts/3001.dat", 1234, 5678}},
                    {"s/3001s01.dat", {"/ldraw/parts/s/x", 9, 10}}};
    record.units = 42;
    Entry entry = Joined(EncodedPart(record, mesh, BoundsOf(mesh)));

    const std::optional<CachedPart> read = entry.Decoded();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, record.key);
    ASSERT_EQ(read->files.size(), 2u);
    EXPECT_EQ(read->files[1].name, "s/3001s01.dat");
    EXPECT_EQ(read->files[1].stamp, record.files[1].stamp);
    EXPECT_EQ(read->units, 42u);
    EXPECT_EQ(read->bounds.high.x, 10);
    EXPECT_EQ(read->bounds.low.y, -10);
    // Three points per triangle and two per line or stud line; optional lines are not counted.
    EXPECT_EQ(read->bounds.points,
              3 * read->mesh.triangles.size() + 2 * (read->mesh.lines.size() + read->mesh.studLines.size()));
    EXPECT_EQ(BytesOf(read->mesh.triangles), BytesOf(mesh.triangles));
    EXPECT_EQ(BytesOf(read->mesh.lines), BytesOf(mesh.lines));
    EXPECT_EQ(BytesOf(read->mesh.studLines), BytesOf(mesh.studLines));
    EXPECT_EQ(BytesOf(read->mesh.optionalLines), BytesOf(mesh.optionalLines));

    // A part may draw no lines of a kind.
    Mesh facesAlone = mesh;
    facesAlone.lines.clear();
    facesAlone.studLines.clear();
    facesAlone.optionalLines.clear();
    const std::optional<CachedPart> faces = Joined(EncodedPart(record, facesAlone, BoundsOf(facesAlone))).Decoded();
    ASSERT_TRUE(faces);
    EXPECT_EQ(BytesOf(faces->mesh.triangles), BytesOf(mesh.triangles));
    EXPECT_TRUE(faces->mesh.lines.empty() && faces->mesh.studLines.empty() && faces->mesh.optionalLines.empty());

    for (std::size_t at = 0; at < entry.size; ++at) {
        // Flipped and then restored, so each check sees exactly one byte changed.
        entry.Byte(at) ^= 0x10;
        EXPECT_FALSE(entry.Decoded()) << "byte " << at << " of " << entry.size << " changed";
        entry.Byte(at) ^= 0x10;
    }
    const std::size_t whole = entry.size;
    // Every length from zero up to one byte short of the whole must be refused.
    for (entry.size = 0; entry.size < whole; ++entry.size) EXPECT_FALSE(entry.Decoded()) << entry.size << " bytes";
}

}  // namespace
}  // namespace kestrum::snapshot
