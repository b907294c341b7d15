/*
 * Decides whether a header's title is a placeholder and, if so, falls back to the model's key;
 * blanks here are spaces and tabs.
 */
#include "catalogue/ModelTitle.h"

#include <algorithm>
#include <array>

#include "catalogue/Utf8Text.h"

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

}  // namespace

bool IsPlaceholderTitle(std::string_view title) {
    std::string_view text = TrimmedOfBlanks(title);
    // Only one extension is dropped, and only when text remains before it: "Main Model.ldr"
    // becomes "Main Model", while ".mpd" alone stays and is no placeholder.
    for (const std::string_view extension : {".ldr", ".dat", ".mpd"})
        if (text.size() > extension.size() && EndsWithIgnoringCase(text, extension)) {
            text.remove_suffix(extension.size());
            break;
        }
    // Blanks before the dropped extension, as in "main .mpd", go too.
    text = TrimmedOfBlanks(text);
    return std::any_of(kPlaceholders.begin(), kPlaceholders.end(),
                       [&](std::string_view placeholder) { return EqualsIgnoringCase(text, placeholder); });
}

std::string ModelTitle(std::string headerTitle, const std::string& key) {
    // The header's title is returned untrimmed, with its own blanks.
    if (TrimmedOfBlanks(headerTitle).empty() || IsPlaceholderTitle(headerTitle)) return key;
    return headerTitle;
}

}  // namespace kestrum
