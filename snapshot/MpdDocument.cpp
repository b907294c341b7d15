#include "snapshot/MpdDocument.h"

#include <optional>
#include <vector>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { File, NoFile, Other };

LineKind KindOf(const std::vector<std::string_view>& words) {
    if (words.size() < 2 || words[0] != "0") return LineKind::Other;
    const std::string keyword = ToLower(words[1]);
    if (keyword == "file" && words.size() >= 3) return LineKind::File;
    if (keyword == "nofile") return LineKind::NoFile;
    return LineKind::Other;
}

// The name after "0 FILE", blanks inside it kept.
std::string FileName(std::string_view line, const std::vector<std::string_view>& words) {
    return NormaliseReference(line.substr(static_cast<std::size_t>(words[2].data() - line.data())));
}

}  // namespace

MpdDocument SplitMpd(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    MpdDocument document;
    std::string whole;
    std::string* current = nullptr;  // the sub-file being read; null between NOFILE and FILE
    bool sawFile = false;
    ForEachLine(text, [&](std::string_view line) {
        const std::vector<std::string_view> words = SplitWords(line);
        switch (KindOf(words)) {
        case LineKind::File: {
            const std::string name = FileName(line, words);
            if (!sawFile) document.mainName = name;
            sawFile = true;
            // A name given twice keeps its first sub-file, as references resolve to the first.
            const bool isNew = document.files.emplace(name, std::string()).second;
            current = isNew ? &document.files[name] : nullptr;
            break;
        }
        case LineKind::NoFile:
            current = nullptr;
            break;
        case LineKind::Other:
            if (current) current->append(line).push_back('\n');
            if (!sawFile) whole.append(line).push_back('\n');
            break;
        }
    });
    if (!sawFile) document.files.emplace(std::string(), std::move(whole));
    return document;
}

}  // namespace kestrum::snapshot
