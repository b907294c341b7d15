#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrum::snapshot {

// Where the parts library was looked for: the folder named by LDRAWDIR, else ~/ldraw, else
// /usr/share/ldraw, the first of them that is a folder.
struct LibrarySearch {
    std::optional<std::filesystem::path> root;  // none when none of them is a folder
    std::string placesLookedIn;                 // as a message names them, with what each variable held
};

// Either variable may be absent (null).
LibrarySearch SearchLibrary(const char* ldrawDirVariable, const char* homeVariable);

// Looks files up in an LDraw parts library. LDraw names ignore case and may use "\" between
// folders, while the library lies on a case-sensitive file system, so each folder's listing is
// read once and names are matched in lower case.
class PartLibrary {
public:
    explicit PartLibrary(std::filesystem::path root);

    // The file a type 1 line names, searched in parts/, p/ and models/.
    std::optional<std::filesystem::path> Find(std::string_view reference) const;
    // A file directly in the library folder, such as LDConfig.ldr.
    std::optional<std::filesystem::path> FindInRoot(std::string_view name) const;

private:
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, std::string_view relative) const;
    const std::map<std::string, std::string>& Listing(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    mutable std::map<std::filesystem::path, std::map<std::string, std::string>> listings_;
};

}  // namespace kestrum::snapshot
