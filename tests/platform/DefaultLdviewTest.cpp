#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DefaultLdview.h"
#include "tests/support/TempDir.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

class DefaultLdview : public ::testing::Test {
protected:
    std::string Program(const std::string& name) const {
        const std::string path = dir.Write(name, "#!/bin/sh\n");
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    test::TempDir dir;
};

// LDView (the build with a window) anywhere on the PATH comes before ldview
// (the command-line build); of each, the first folder of the PATH wins.
TEST_F(DefaultLdview, LdviewIsLookedForAlongThePathInItsOrder) {
    Program("first/ldview");
    Program("second/ldview");
    Program("bin/kestrum-snapshot");
    const std::string path = dir.Path("empty") + ":" + dir.Path("first") + ":" + dir.Path("second");
    EXPECT_EQ(FindDefaultLdview(path.c_str(), dir.Path("bin")), dir.Path("first/ldview"));

    Program("third/LDView");
    const std::string withThird = path + ":" + dir.Path("third");
    EXPECT_EQ(FindDefaultLdview(withThird.c_str(), dir.Path("bin")), dir.Path("third/LDView"));
}

// An empty entry, "." or a relative folder is the working folder, where anyone might have put an "ldview".
TEST_F(DefaultLdview, OnlyAbsoluteFoldersOfThePathCount) {
    Program("ldview");
    Program("bin/ldview");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    for (const char* path : {"/usr/bin/nothing-here:", ":/nothing-here", "/nothing::/here", ".", "bin", "./bin"})
        EXPECT_EQ(FindDefaultLdview(path, ""), "") << path;
    std::filesystem::current_path(before);
}

TEST_F(DefaultLdview, WithoutLdviewTheStandInBesideTheProgramIsUsedElseNothing) {
    const std::string standIn = Program("bin/kestrum-snapshot");
    dir.Write("notes/ldview", "not a program");  // not executable
    dir.MakeDir("folder/LDView");                // not a file
    const std::string path = dir.Path("notes") + ":" + dir.Path("folder");

    EXPECT_EQ(FindDefaultLdview(path.c_str(), dir.Path("bin")), standIn);
    EXPECT_EQ(FindDefaultLdview(nullptr, dir.Path("bin")), standIn);
    EXPECT_EQ(FindDefaultLdview(path.c_str(), dir.Path("elsewhere")), "");
    EXPECT_EQ(FindDefaultLdview(path.c_str(), ""), "");
}

}  // namespace
}  // namespace kestrum
