#include "run/ChangeHistory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/EscapedText.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/RunError.h"
#include "platform/SiteState.h"

namespace kestrum {

namespace {

constexpr std::string_view kFirstLine = "# Kestrum change list of ";

// A key is a file name of at most 255 bytes, twice that escaped: the newest
// entries fit in this much of the file's end.
constexpr std::size_t kLongestEntry = 2 * 255 + 8;
constexpr std::size_t kTailBytes = (kMostChangesKept + 1) * kLongestEntry;
// The first line names the site's folder, escaped.
constexpr std::size_t kHeadBytes = 2 * 4096 + kFirstLine.size() + 1;

// "NEW" or "UPDATE", a tab, the model's key.
std::optional<cls_Changed> ReadEntry(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    const std::string_view status = line.substr(0, tab);
    const std::optional<std::string> key = UnescapedText(line.substr(tab + 1));
    if ((status != "NEW" && status != "UPDATE") || !key) return std::nullopt;
    auto model = std::make_shared<cls_LDrawModel>();
    model->strMPDFileName = *key;
    return cls_Changed{std::string(status), std::move(model)};
}

// FNV-1a: short, stable from one run and one machine to the next.
std::uint64_t NameHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// The entries' lines: all after the first line, or, of a long file, those
// after the first line end of its tail (the line cut by the tail's start is dropped).
std::string EntryLines(int fd, const std::string& file) {
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::string head = ReadFileRange(fd, 0, std::min(size, kHeadBytes), file);
    const std::size_t headEnd = head.find('\n');
    if (!head.starts_with(kFirstLine) || headEnd == std::string::npos)
        throw FileError(file, "not a Kestrum change list");
    const std::size_t start = std::max(headEnd + 1, size > kTailBytes ? size - kTailBytes : 0);
    std::string tail = ReadFileRange(fd, start, size - start, file);
    if (start > headEnd + 1) tail.erase(0, std::min(tail.find('\n'), tail.size() - 1) + 1);
    return tail;
}

}  // namespace

std::string ChangeHistoryFile(const std::string& htmlPath) { return SiteStatePath(htmlPath, "history.txt"); }

std::string EarlierChangeHistoryFile(const std::string& folder, const std::string& htmlPath) {
    std::error_code ignored;
    const std::string site = std::filesystem::weakly_canonical(htmlPath, ignored).string();
    char name[40];
    std::snprintf(name, sizeof name, "history-%016llx.txt",
                  static_cast<unsigned long long>(NameHash(site.empty() ? htmlPath : site)));
    return JoinPath(folder, name);
}

Changes ReadChangeHistory(const std::string& file) {
    if (IsMissing(file)) return {};
    const int fd = OpenRegularFile(file);
    std::string lines;
    try {
        lines = EntryLines(fd, file);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    Changes changes;
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::optional<cls_Changed> entry = ReadEntry(std::string_view(lines).substr(start, end - start));
        if (!entry) throw FileError(file, "not a Kestrum change list");
        changes.push_back(std::move(*entry));
        start = end + 1;
    }
    KeepNewestChanges(changes);
    return changes;
}

std::string ChangeHistoryText(const Changes& changes, const std::string& htmlPath) {
    std::string text(kFirstLine);
    text.append(EscapedText(htmlPath)).append("\n");
    const std::size_t first = changes.size() > kMostChangesKept ? changes.size() - kMostChangesKept : 0;
    for (std::size_t i = first; i < changes.size(); ++i)
        text.append(changes[i].strStatus)
            .append("\t")
            .append(EscapedText(changes[i].LDrawModel->strMPDFileName))
            .append("\n");
    return text;
}

void KeepNewestChanges(Changes& changes) {
    if (changes.size() > kMostChangesKept)
        changes.erase(changes.begin(), changes.end() - static_cast<std::ptrdiff_t>(kMostChangesKept));
}

}  // namespace kestrum
