#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"
#include "platform/FileSystem.h"
#include "site/SiteContext.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixedLongDate.h"
#include "tests/support/RecordingStageHost.h"
#include "tests/support/TempDir.h"

namespace kestrum::test {

inline ModelPtr MakeModel(const std::string& name, const std::string& title = "A set",
                          const std::string& author = "Ann Builder", const std::string& peeron = "",
                          const std::string& size = "1024", const std::string& date = "2026-03-05 14:07:09 +01:00") {
    auto model = std::make_shared<cls_LDrawModel>();
    model->strMPDFileName = name;
    model->strModelName = title;
    model->strAuthor = author;
    model->strPeeron = peeron;
    model->strMPDFileDate = date;
    model->strMPDFile = name + ".mpd";
    model->strMPDFileSize = size;
    model->strMPDFilePath = "/models/" + name + ".mpd";
    return model;
}

// A small collection: two models of 1984, one of 1996, one without a year;
// with and without a Peeron number.
inline Models SampleCollection() {
    return {MakeModel("375-2", "Castle", "Ann Builder", "375-2", "2560", "1978-06-01 10:00:00 +01:00"),
            MakeModel("6080-84", "King's Castle", "Ann Builder", "6080-1", "1536", "2026-03-05 14:07:09 +01:00"),
            MakeModel("6086-84", "Black Knight's Castle", "Bo Maker", "", "511", "2025-11-30 23:59:59 -05:00"),
            MakeModel("8880-96", "Super Car", "Bo Maker", "8880-1", "1048576", "2026-01-01 00:00:00 +00:00")};
}

inline long CountLines(const std::string& bytes) {
    return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// True when `line` is a whole line of `page`.
inline bool HasLine(const std::string& page, const std::string& line) {
    return page.starts_with(line + "\r\n") || page.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Runs `write` with the disk full over an old file `name` in `dir`: the error
// names the file, the old file stays as it was, and nothing is left beside it.
inline void ExpectFailedWriteKeepsOldFile(const TempDir& dir, const std::string& name,
                                          const std::function<void()>& write) {
    SCOPED_TRACE(name);
    dir.Write(name, "old");
    const std::vector<std::string> before = FileNamesIn(dir.Path());
    try {
        FileSizeLimit diskFull(64);
        write();
        ADD_FAILURE() << "the write should fail";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), dir.Path(name));
        EXPECT_FALSE(error.Reason().empty());
    }
    EXPECT_EQ(ReadFile(dir.Path(name)), "old");
    EXPECT_EQ(FileNamesIn(dir.Path()), before);
}

// A fresh site folder with a fixed footer date and a recording host.
class SiteTest : public ::testing::Test {
protected:
    std::string Page(const std::string& name) const { return ReadFile(dir.Path(name)); }

    TempDir dir;
    FixedLongDate date;
    RecordingStageHost host;
    RunJournal journal;
    RunChoices choices;
    OutputFiles files{journal, choices};
    SiteContext site{dir.Path(), "2.00", "Verholt", date, files};
};

}  // namespace kestrum::test
