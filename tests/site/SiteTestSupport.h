#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/LDrawModel.h"
#include "platform/LongDate.h"

namespace kestrum::test {

// A long date that never changes, so whole pages can be compared.
class FixedLongDate : public LongDate {
public:
    explicit FixedLongDate(std::string text = "Tuesday, 8 December 2026") : text_(std::move(text)) {}
    std::string Today() override { return text_; }

private:
    std::string text_;
};

inline ModelPtr MakeModel(const std::string& name, const std::string& title = "A set",
                          const std::string& author = "Ann Builder", const std::string& peeron = "",
                          const std::string& size = "1024",
                          const std::string& date = "2026-03-05 14:07:09 +01:00") {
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

inline std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline long CountLines(const std::string& bytes) {
    return static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace kestrum::test
