/*
 * Finds the parts library folder and maps LDraw names to real paths on a case-sensitive file
 * system. Find and FindInRoot normalise a name, and Resolve walks its '/'-separated components one
 * folder at a time. Each folder's contents come from Listing, which reads the folder once and
 * keeps a lower-case-to-actual name map in listings_, so each later lookup reuses it.
 */
#include "snapshot/PartLibrary.h"

#include <system_error>
#include <vector>

#include "snapshot/ReferenceName.h"
#include "snapshot/TextTokens.h"

namespace kestrum::snapshot {

namespace {

// Where a system-wide library would be, though Debian packages none.
constexpr const char* kSystemLibrary = "/usr/share/ldraw";

// The error_code overload never throws: a missing or unreadable path just counts as not a folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// Empty components are dropped, so "a//b/" gives {"a", "b"} and "" gives none.
std::vector<std::string> SplitPath(std::string_view normalised) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The bound is <= so that the component after the last slash is still taken; start only passes
    // the size after end has reached it.
    while (start <= normalised.size()) {
        std::size_t end = normalised.find('/', start);
        if (end == std::string_view::npos) end = normalised.size();
        if (end > start) parts.emplace_back(normalised.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

// An empty variable counts as unset. Candidates are tried in a fixed order and the first folder
// wins.
LibrarySearch SearchLibrary(const char* ldrawDirVariable, const char* homeVariable) {
    const auto isSet = [](const char* variable) { return variable && *variable; };
    std::vector<std::filesystem::path> candidates;
    std::string named = "$LDRAWDIR (not set)", inHome = "~/ldraw ($HOME not set)";
    if (isSet(ldrawDirVariable)) {
        candidates.emplace_back(ldrawDirVariable);
        named = "$LDRAWDIR (" + candidates.back().string() + ")";
    }
    if (isSet(homeVariable)) {
        candidates.push_back(std::filesystem::path(homeVariable) / "ldraw");
        inHome = "~/ldraw (" + candidates.back().string() + ")";
    }
    candidates.emplace_back(kSystemLibrary);
    // The message is built before any candidate is checked, so it names all three places whether
    // or not one is found.
    LibrarySearch search{std::nullopt, named + ", " + inHome + " and " + kSystemLibrary};
    for (const auto& candidate : candidates)
        if (IsFolder(candidate)) {
            search.root = candidate;
            break;
        }
    return search;
}

PartLibrary::PartLibrary(std::filesystem::path root) : root_(std::move(root)) {}

// A folder missing from the library is skipped. A name found in parts/ hides one in p/ or models/.
std::optional<std::filesystem::path> PartLibrary::Find(std::string_view reference) const {
    const std::string name = NormaliseReference(reference);
    for (const char* folder : {"parts", "p", "models"}) {
        const auto actualFolder = Resolve(root_, folder);
        if (!actualFolder) continue;
        if (auto found = Resolve(*actualFolder, name)) return found;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PartLibrary::FindInRoot(std::string_view name) const {
    return Resolve(root_, NormaliseReference(name));
}

// Each component is looked up in the listing of the folder reached so far, and the actual on-disk
// name is appended. An empty name yields the folder itself. Keys are lower case, so a component
// with capitals never matches.
std::optional<std::filesystem::path> PartLibrary::Resolve(const std::filesystem::path& folder,
                                                          std::string_view relative) const {
    std::filesystem::path current = folder;
    for (const std::string& part : SplitPath(relative)) {
        const auto& listing = Listing(current);
        const auto it = listing.find(part);
        if (it == listing.end()) return std::nullopt;
        current /= it->second;
    }
    return current;
}

// A folder that fails to list keeps an empty or partial map, which is cached too and never
// retried. If two entries differ only in case, emplace keeps whichever the iterator gave first.
const std::map<std::string, std::string>& PartLibrary::Listing(const std::filesystem::path& folder) const {
    if (auto it = listings_.find(folder); it != listings_.end()) return it->second;
    std::map<std::string, std::string> listing;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string actual = it->path().filename().string();
        listing.emplace(ToLower(actual), actual);
    }
    return listings_.emplace(folder, std::move(listing)).first->second;
}

}  // namespace kestrum::snapshot
