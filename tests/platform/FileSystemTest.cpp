#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

constexpr uid_t kNobody = 65534, kSomeoneElse = 65533;

// A link to `target` named `link`, owned by `owner`; only root can give a link away.
void LinkOwnedBy(const std::string& target, const std::string& link, uid_t owner) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
}

// Whether writing through `link` went to the link's target, as `user` sees it.
bool FollowedAs(uid_t user, const std::string& link, const std::string& target) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (user != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0))
            ::_exit(3);
        try {
            WriteFileAtomically(link, "new");
        } catch (const FileError& error) {
            ::_exit(error.Reason().find("; not followed") != std::string::npos ? 1 : 2);
        }
        ::_exit(test::ReadFile(target) == "new" && fs::is_symlink(link) ? 0 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "exit status " << status;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder others may write into, like the HTML folder of a site that several
// people keep: a link one of them plants there must not make Kestrum, run by
// another user or by root from cron, overwrite a file of its choosing.
TEST(WriteFileAtomically, FollowsOnlyLinksOfItsOwnUserOrOfTheFoldersOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "making links of other users needs root";
    test::TempDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string shared = dir.MakeDir("shared");  // root's, sticky and open to all, as /tmp
    ::chmod(shared.c_str(), 01777);
    const std::string nobodys = dir.MakeDir("nobodys");
    ASSERT_EQ(::chown(nobodys.c_str(), kNobody, kNobody), 0);
    const std::string secret = dir.Write("secret", "root's own");
    ::chmod(secret.c_str(), 0600);
    for (const char* name : {"nobodys/a", "nobodys/b", "nobodys/c"}) {
        dir.Write(name, "old");
        ASSERT_EQ(::chown(dir.Path(name).c_str(), kNobody, kNobody), 0);
    }
    LinkOwnedBy(secret, shared + "/planted.htm", kNobody);
    LinkOwnedBy(dir.Write("roots", "old"), shared + "/roots.htm", 0);
    LinkOwnedBy(dir.Path("nobodys/a"), shared + "/by-someone-else.htm", kSomeoneElse);
    LinkOwnedBy(dir.Path("nobodys/b"), shared + "/by-nobody.htm", kNobody);
    LinkOwnedBy(dir.Path("nobodys/c"), shared + "/by-the-folder-owner.htm", 0);

    EXPECT_FALSE(FollowedAs(0, shared + "/planted.htm", secret));
    EXPECT_EQ(test::ReadFile(secret), "root's own");
    EXPECT_TRUE(FollowedAs(0, shared + "/roots.htm", dir.Path("roots")));
    EXPECT_FALSE(FollowedAs(kNobody, shared + "/by-someone-else.htm", dir.Path("nobodys/a")));
    EXPECT_EQ(test::ReadFile(dir.Path("nobodys/a")), "old");
    // Not the folder's owner: only to a file of the folder's owner, whoever made the link.
    EXPECT_FALSE(FollowedAs(kNobody, shared + "/by-nobody.htm", dir.Path("nobodys/b")));
    EXPECT_FALSE(FollowedAs(kNobody, shared + "/by-the-folder-owner.htm", dir.Path("nobodys/c")));
    EXPECT_EQ(test::ReadFile(dir.Path("nobodys/c")), "old");
}

// Root refreshing a keeper's site from cron: a link the keeper put there may
// lead to the keeper's own files, never to root's.
TEST(WriteFileAtomically, ARunInAnotherUsersFolderFollowsLinksOnlyToThatUsersFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "making links of other users needs root";
    test::TempDir dir;
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string site = dir.MakeDir("site");
    ASSERT_EQ(::chown(site.c_str(), kNobody, kNobody), 0);
    const std::string victim = dir.Write("victim.conf", "root's own");
    ::chmod(victim.c_str(), 0600);
    const std::string keepers = dir.Write("keepers.csv", "old");
    ASSERT_EQ(::chown(keepers.c_str(), kNobody, kNobody), 0);
    LinkOwnedBy(victim, site + "/MPDListing.csv", kNobody);
    LinkOwnedBy(keepers, site + "/Listing2.csv", kNobody);
    LinkOwnedBy(dir.Path("nowhere.csv"), site + "/Listing3.csv", kNobody);

    EXPECT_FALSE(FollowedAs(0, site + "/MPDListing.csv", victim));
    EXPECT_EQ(test::ReadFile(victim), "root's own");
    EXPECT_TRUE(FollowedAs(0, site + "/Listing2.csv", keepers));
    EXPECT_FALSE(FollowedAs(0, site + "/Listing3.csv", dir.Path("nowhere.csv"))) << "a new file of root's";
    EXPECT_FALSE(fs::exists(dir.Path("nowhere.csv")));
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
