#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrum::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return path_.string(); }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

    // Writes `bytes` as they are to `name` (folders below are created) and returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string MakeDir(const std::string& name) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);

// The names of the entries of `folder`, sorted.
std::vector<std::string> FileNamesIn(const std::string& folder);

// Every file below `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder);

// The same but for Kestrum's own state folders (".kestrum/"): what a web server publishes of a site.
std::map<std::string, std::string> PublishedFilesBelow(const std::string& folder);

// Sets a file's last-modified time to whole seconds since the epoch.
void SetModified(const std::string& path, std::int64_t seconds);

}  // namespace kestrum::test
