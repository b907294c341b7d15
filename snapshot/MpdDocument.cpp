#include "snapshot/MpdDocument.h"

#include <optional>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineKind { File, NoFile, Other };

// What a line is to the splitter, and for "0 FILE" the name it gives, blanks inside it kept.
struct LineMeaning {
    LineKind kind = LineKind::Other;
    std::string_view name;
};

LineMeaning MeaningOf(std::string_view line) {
    WordReader words(line);
    const std::optional<std::string_view> first = words.Next(), second = words.Next();
    if (!first || !second || *first != "0") return {};
    const std::string keyword = ToLower(*second);
    if (keyword == "nofile") return {LineKind::NoFile, {}};
    const std::string_view name = words.Rest();
    if (keyword == "file" && !name.empty()) return {LineKind::File, name};
    return {};
}

}  // namespace

MpdDocument SplitMpd(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    MpdDocument document;
    std::string whole;
    std::string* current = nullptr;  // the sub-file being read; null between NOFILE and FILE
    bool sawFile = false;
    ForEachLine(text, [&](std::string_view line) {
        const LineMeaning meaning = MeaningOf(line);
        switch (meaning.kind) {
            case LineKind::File: {
                const std::string name = NormaliseReference(meaning.name);
                if (!sawFile) document.mainName = name;
                sawFile = true;
                // A name given twice keeps its first sub-file, as references resolve to the first.
                const auto [file, isNew] = document.files.emplace(name, std::string());
                current = isNew ? &file->second : nullptr;
                break;
            }
            case LineKind::NoFile: current = nullptr; break;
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
