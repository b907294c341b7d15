#include <gtest/gtest.h>

#include "render/SplitPath.h"

namespace kestrum {
namespace {

TEST(SplitPath, FullPathGivesFolderWithItsSlashAndNameWithoutExtension) {
    const PathParts parts = SplitPath("/home/ann/models/10179-1-2007.mpd");
    EXPECT_EQ(parts.drive, "");
    EXPECT_EQ(parts.folder, "/home/ann/models/");
    EXPECT_EQ(parts.fileName, "10179-1-2007.mpd");
    EXPECT_EQ(parts.baseName, "10179-1-2007");
    EXPECT_EQ(parts.extension, "mpd");
}

TEST(SplitPath, OnlyTheLastDotOfTheFileNameEndsTheBaseName) {
    const PathParts severalDots = SplitPath("a.b.mpd");
    EXPECT_EQ(severalDots.folder, "");
    EXPECT_EQ(severalDots.fileName, "a.b.mpd");
    EXPECT_EQ(severalDots.baseName, "a.b");
    EXPECT_EQ(severalDots.extension, "mpd");

    const PathParts dotInFolderOnly = SplitPath("/models.d/x");
    EXPECT_EQ(dotInFolderOnly.folder, "/models.d/");
    EXPECT_EQ(dotInFolderOnly.baseName, "x");
    EXPECT_EQ(dotInFolderOnly.extension, "");

    const PathParts leadingDot = SplitPath("/m/.mpd");
    EXPECT_EQ(leadingDot.baseName, "");
    EXPECT_EQ(leadingDot.extension, "mpd");
}

TEST(SplitPath, NameWithoutDotIsItsOwnBaseName) {
    const PathParts parts = SplitPath("x");
    EXPECT_EQ(parts.folder, "");
    EXPECT_EQ(parts.fileName, "x");
    EXPECT_EQ(parts.baseName, "x");
    EXPECT_EQ(parts.extension, "");
}

TEST(SplitPath, PathEndingInSlashHasNoFileName) {
    const PathParts parts = SplitPath("/srv/omr/");
    EXPECT_EQ(parts.folder, "/srv/omr/");
    EXPECT_EQ(parts.fileName, "");
    EXPECT_EQ(parts.baseName, "");
}

TEST(SplitPath, BackslashesAndColonsAreOrdinaryCharacters) {
    const PathParts parts = SplitPath("C:\\models\\x.mpd");
    EXPECT_EQ(parts.drive, "");
    EXPECT_EQ(parts.folder, "");
    EXPECT_EQ(parts.baseName, "C:\\models\\x");
    EXPECT_EQ(parts.extension, "mpd");
}

}  // namespace
}  // namespace kestrum
