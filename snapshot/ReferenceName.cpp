/*
 * Trims spaces, tabs and carriage returns from both ends, passes the rest through ToLower and
 * turns backslashes into slashes; a name of blanks alone gives empty text.
 */
#include "snapshot/ReferenceName.h"

#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

std::string NormaliseReference(std::string_view name) {
    const std::size_t first = name.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = name.find_last_not_of(" \t\r");
    std::string normalised = ToLower(name.substr(first, last - first + 1));
    for (char& c : normalised)
        if (c == '\\') c = '/';
    return normalised;
}

}  // namespace kestrum::snapshot
