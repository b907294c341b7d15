#include "snapshot/PartCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "snapshot/LDrawParser.h"
#include "tests/support/TempDir.h"

namespace kestrum::snapshot {
namespace {

using kestrum::test::FileNamesIn;
using kestrum::test::SetModified;
using kestrum::test::TempDir;

FileStamp StampOfPart(const std::string& name) { return {"/ldraw/parts/" + name, 100, 200}; }

// Keeps a part of one quad under `name`, and gives the name of the entry it made.
std::string Keep(PartCache& cache, const std::string& folder, const std::string& name) {
    const std::vector<std::string> before = FileNamesIn(folder);
    const Mesh mesh = OwnMesh(ParseLDraw("4 16 0 0 0 10 0 0 10 0 10 0 0 10\n"), BuiltInColours());
    CachedPartRecord record;
    record.files = {{name, StampOfPart(name)}};
    cache.Store(name, record, mesh, BoundsOf(mesh), [](const std::string& file) { return StampOfPart(file); });
    for (const std::string& entry : FileNamesIn(folder))
        if (std::find(before.begin(), before.end(), entry) == before.end()) return entry;
    ADD_FAILURE() << name << " was not kept";
    return {};
}

bool IsKept(const PartCache& cache, const std::string& name) {
    return cache.Load(name, [](const std::string& file) { return StampOfPart(file); }).has_value();
}

TEST(PartCache, TheFolderIsTrimmedToItsLimitByTheEntriesUsedLeastLatelyAndWhatStoppedWritersLeft) {
    const TempDir work;
    const std::string folder = work.MakeDir("parts");
    PartCache cache(folder, "/ldraw", 1);
    // Four entries of one size, kept long ago in the order a, b, c, d; then a is used.
    const std::vector<std::string> names = {"a.dat", "b.dat", "c.dat", "d.dat"};
    for (std::size_t i = 0; i < names.size(); ++i)
        SetModified(folder + "/" + Keep(cache, folder, names[i]), 1'000'000 + static_cast<std::int64_t>(i));
    const auto entryBytes = std::filesystem::file_size(std::filesystem::directory_iterator(folder)->path());
    EXPECT_TRUE(IsKept(cache, "a.dat"));

    const std::int64_t now = std::time(nullptr);
    SetModified(work.Write("parts/0123456789abcdef.part.Ab12Cd", "half"), now - 2 * 60 * 60);
    work.Write("parts/fedcba9876543210.part.Zz99Yy", "being written");
    SetModified(work.Write("parts/notes.txt", "someone else's"), 1'000'000);
    SetModified(work.Write("parts/kept-by-hand-123.part", "someone else's"), 1'000'000);

    // Within the limit, every entry stays; only the file of a writer stopped an hour ago goes.
    cache.Trim(4 * entryBytes);
    const std::vector<std::string> left = FileNamesIn(folder);
    const std::set<std::string> files(left.begin(), left.end());
    EXPECT_EQ(files.size(), 8u);  // the four entries, the three files not the cache's, the trim's stamp
    EXPECT_FALSE(files.contains("0123456789abcdef.part.Ab12Cd"));
    EXPECT_TRUE(files.contains("fedcba9876543210.part.Zz99Yy"));
    EXPECT_TRUE(files.contains("notes.txt"));

    // Over it, but within a minute of the last trim: the folder is not read again.
    cache.Trim(3 * entryBytes);
    EXPECT_EQ(FileNamesIn(folder).size(), 8u);

    // A minute later: down to three quarters, 2.25 entries, the least lately used first.
    SetModified(folder + "/last-trim", now - 61);
    cache.Trim(3 * entryBytes);
    EXPECT_TRUE(IsKept(cache, "a.dat"));
    EXPECT_FALSE(IsKept(cache, "b.dat"));
    EXPECT_FALSE(IsKept(cache, "c.dat"));
    EXPECT_TRUE(IsKept(cache, "d.dat"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/kept-by-hand-123.part"));

    // A clock set back leaves the last trim's time in the future, which does not put trimming off.
    SetModified(folder + "/last-trim", now + 24 * 60 * 60);
    cache.Trim(4 * entryBytes);
    struct stat stamp {};
    ASSERT_EQ(::stat((folder + "/last-trim").c_str(), &stamp), 0);
    EXPECT_LE(stamp.st_mtim.tv_sec, now + 60);

    // A run that kept nothing cannot have grown the folder, and leaves it as it is.
    SetModified(folder + "/last-trim", now - 61);
    PartCache reader(folder, "/ldraw", 1);
    reader.Trim(0);
    EXPECT_TRUE(IsKept(reader, "a.dat"));
    EXPECT_TRUE(IsKept(reader, "d.dat"));
}

}  // namespace
}  // namespace kestrum::snapshot
