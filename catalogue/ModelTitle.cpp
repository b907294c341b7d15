#include "catalogue/ModelTitle.h"

#include <algorithm>
#include <array>

namespace kestrum {

namespace {

constexpr std::array<std::string_view, 10> kPlaceholders{
    "main",  "main model", "mainmodel",      "main-model", "main_model",
    "model", "complete",   "complete model", "untitled",   "new model",
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimmedOfBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

bool IsPlaceholderTitle(std::string_view title) {
    std::string lower = LowerAscii(TrimmedOfBlanks(title));
    for (const std::string_view extension : {".ldr", ".dat", ".mpd"})
        if (lower.size() > extension.size() && lower.ends_with(extension)) {
            lower.resize(lower.size() - extension.size());
            break;
        }
    return std::find(kPlaceholders.begin(), kPlaceholders.end(), TrimmedOfBlanks(lower)) != kPlaceholders.end();
}

std::string ModelTitle(std::string headerTitle, const std::string& key) {
    if (TrimmedOfBlanks(headerTitle).empty() || IsPlaceholderTitle(headerTitle)) return key;
    return headerTitle;
}

}  // namespace kestrum
