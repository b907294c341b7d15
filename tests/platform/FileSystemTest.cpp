#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/AtomicWrite.h"
#include "platform/FileSystem.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

TEST(JoinPath, AlwaysInsertsTheSeparator) {
    EXPECT_EQ(JoinPath("/srv/www", "a.htm"), "/srv/www/a.htm");
    EXPECT_EQ(JoinPath("/srv/www/", "a.htm"), "/srv/www//a.htm");
    EXPECT_EQ(JoinPath("", "a.htm"), "/a.htm");
}

TEST(WriteFileAtomically, CreatesAndReplacesWholeFiles) {
    test::TempDir dir;
    const std::string file = dir.Path("Grüße page.htm");
    WriteFileAtomically(file, "first\r\n");
    EXPECT_EQ(test::ReadFile(file), "first\r\n");
    WriteFileAtomically(file, std::string("second\0binary", 13));
    EXPECT_EQ(test::ReadFile(file), std::string("second\0binary", 13));
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"Grüße page.htm"});
}

TEST(WriteFileAtomically, AFailureNamesTheFileAndLeavesNothingBehind) {
    test::TempDir dir;
    const std::string missing = dir.Path("no such folder/page.htm");
    try {
        WriteFileAtomically(missing, "text");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), missing);
        EXPECT_EQ(error.Reason(), "No such file or directory");
    }
    EXPECT_TRUE(test::FileNamesIn(dir.Path()).empty());
}

TEST(WriteFileAtomically, AFailedRenameKeepsTheOldFileAndRemovesTheTemporaryOne) {
    test::TempDir dir;
    // A folder where the file should be: the bytes are written, the rename fails.
    dir.MakeDir("index.htm");
    dir.Write("index.htm/keep.txt", "old");
    EXPECT_THROW(WriteFileAtomically(dir.Path("index.htm"), "new"), FileError);
    EXPECT_EQ(test::ReadFile(dir.Path("index.htm/keep.txt")), "old");
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"index.htm"});
}

TEST(WriteFileAtomically, AWriteThatFailsHalfwayKeepsTheOldFile) {
    test::TempDir dir;
    const std::string file = dir.Write("allindex.htm", "the old page");
    try {
        test::FileSizeLimit limit(4096);
        WriteFileAtomically(file, std::string(100000, 'x'));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), file);
        EXPECT_EQ(error.Reason(), "File too large");
    }
    EXPECT_EQ(test::ReadFile(file), "the old page");
    EXPECT_EQ(test::FileNamesIn(dir.Path()), std::vector<std::string>{"allindex.htm"});
}

// What the old file was to its folder and its readers stays so: its
// permissions (whatever the umask), a link to it, its refusal to be written.
TEST(WriteFileAtomically, ReplacesAFileTheWayTheUserSetItUp) {
    test::TempDir dir;
    const auto modeOf = [](const std::string& path) { return fs::status(path).permissions(); };

    const std::string page = dir.Write("page.htm", "old");
    fs::permissions(page,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const mode_t savedMask = ::umask(077);
    WriteFileAtomically(page, "new");
    ::umask(savedMask);
    EXPECT_EQ(test::ReadFile(page), "new");
    EXPECT_EQ(modeOf(page),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    const std::string target = dir.Write("lists/real.csv", "old");
    const std::string link = dir.Path("MPDListing.csv");
    fs::create_symlink("lists/real.csv", link);
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(target), "new");

    const std::string locked = dir.Write("locked.htm", "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THROW(WriteFileAtomically(locked, "new"), FileError);
    EXPECT_EQ(test::ReadFile(locked), "old");

    // The temporary name has a fixed length, so the longest name a folder takes can be written.
    const std::string longestName = std::string(251, 'x') + ".htm";
    WriteFileAtomically(dir.Path(longestName), "new");
    EXPECT_EQ(test::ReadFile(dir.Path(longestName)), "new");
    EXPECT_EQ(test::FileNamesIn(dir.Path()),
              (std::vector<std::string>{"MPDListing.csv", "lists", "locked.htm", "page.htm", longestName}))
        << "no temporary file is left";
}

TEST(LastModifiedSeconds, GivesWholeSecondsOrNothing) {
    test::TempDir dir;
    const std::string file = dir.Write("a.png", "png");
    test::SetModified(file, 1'700'000'000);
    EXPECT_EQ(LastModifiedSeconds(file), 1'700'000'000);
    EXPECT_EQ(LastModifiedSeconds(dir.Path("missing.png")), std::nullopt);
    EXPECT_EQ(LastModifiedSeconds(dir.Path("a.png/below")), std::nullopt);
}

}  // namespace
}  // namespace kestrum
