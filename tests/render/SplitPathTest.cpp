/*
 * Checks SplitPath against a table of paths, one row per case, comparing all five parts at once so
 * that a wrong part shows in a single failure. The drive part is expected empty in every row.
 * SCOPED_TRACE labels each failure with the path of its row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/SplitPath.h"

namespace kestrum {
namespace {

TEST(SplitPath, SplitsAtTheLastSlashAndTheLastDotOfTheFileName) {
    struct Row {
        // The expected parts of one path; drive has no column because it is always expected empty.
        std::string path, folder, fileName, baseName, extension;
    };
    // The rows show the rules: the folder keeps its trailing slash, a dot in a folder name never
    // starts an extension, a name of only a dot and extension has an empty base name, and a path
    // ending in a slash has no file name.
    const std::vector<Row> rows{
        {"/home/ann/models/10179-1-2007.mpd", "/home/ann/models/", "10179-1-2007.mpd", "10179-1-2007", "mpd"},
        {"a.b.mpd", "", "a.b.mpd", "a.b", "mpd"},
        {"x", "", "x", "x", ""},
        {"/models.d/x", "/models.d/", "x", "x", ""},
        {"/m/.mpd", "/m/", ".mpd", "", "mpd"},
        {"/srv/omr/", "/srv/omr/", "", "", ""},
        // Backslashes and colons are ordinary characters: there are no drives.
        {"C:\\models\\x.mpd", "", "C:\\models\\x.mpd", "C:\\models\\x", "mpd"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const PathParts parts = SplitPath(row.path);
        EXPECT_EQ(
            (std::vector<std::string>{parts.drive, parts.folder, parts.fileName, parts.baseName, parts.extension}),
            (std::vector<std::string>{"", row.folder, row.fileName, row.baseName, row.extension}));
    }
}

}  // namespace
}  // namespace kestrum
