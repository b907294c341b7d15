#include "run/ChangeHistory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/RunError.h"

namespace kestrum {

namespace {

constexpr std::string_view kFirstLine = "# Kestrum change list of ";

// A file name carries any byte but "/" and NUL; these four would break the line format.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': plain += '\\'; break;
            case 't': plain += '\t'; break;
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            default: return std::nullopt;
        }
    }
    return plain;
}

// "NEW" or "UPDATE", a tab, the model's key.
std::optional<cls_Changed> ReadEntry(std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    const std::string_view status = line.substr(0, tab);
    const std::optional<std::string> key = Unescaped(line.substr(tab + 1));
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

}  // namespace

std::string ChangeHistoryFile(const std::string& folder, const std::string& htmlPath) {
    std::error_code ignored;
    const std::string site = std::filesystem::weakly_canonical(htmlPath, ignored).string();
    char name[40];
    std::snprintf(name, sizeof name, "history-%016llx.txt",
                  static_cast<unsigned long long>(NameHash(site.empty() ? htmlPath : site)));
    return JoinPath(folder, name);
}

Changes ReadChangeHistory(const std::string& file) {
    std::error_code lookUp;
    if (!std::filesystem::exists(file, lookUp)) {
        if (!lookUp) return {};
        throw FileError(file, lookUp.message());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, std::strerror(errno));
    std::string line;
    if (!std::getline(in, line) || !line.starts_with(kFirstLine)) throw FileError(file, "not a Kestrum change list");
    Changes changes;
    while (std::getline(in, line)) {
        std::optional<cls_Changed> entry = ReadEntry(line);
        if (!entry) throw FileError(file, "not a Kestrum change list");
        changes.push_back(std::move(*entry));
    }
    if (in.bad()) throw FileError(file, std::strerror(errno));
    return changes;
}

std::string ChangeHistoryText(const Changes& changes, const std::string& htmlPath) {
    std::ostringstream text;
    text << kFirstLine << Escaped(htmlPath) << '\n';
    const std::size_t first = changes.size() > kMostChangesKept ? changes.size() - kMostChangesKept : 0;
    for (std::size_t i = first; i < changes.size(); ++i)
        text << changes[i].strStatus << '\t' << Escaped(changes[i].LDrawModel->strMPDFileName) << '\n';
    return text.str();
}

}  // namespace kestrum
