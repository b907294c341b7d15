/*
 * Makes a fresh temporary folder per instance and removes it in the destructor, along with helpers
 * that write, read and list files inside it. The destructor first gives owner permissions back to
 * everything inside, so files a test made read-only cannot block removal. Folder listings are
 * sorted or returned as maps, so their order does not depend on the file system.
 */
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <utime.h>

namespace kestrum::test {

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder, so
    // the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrum-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The pattern now holds the name mkdtemp chose.
    path_ = pattern;
}

TempDir::~TempDir() {
    // Every error in the destructor is collected here and ignored, so a destructor never throws.
    std::error_code ignored;
    // Give back write permission taken away by a test, so the folder can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    // The recursive iterator does not visit the top folder itself, so its permissions are given
    // back separately.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    // Folders in the name, as in "a/b.txt", are created first; this form throws on failure.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The stream is checked after writing, so failing to open the file and failing to write to it
    // both throw.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string TempDir::MakeDir(const std::string& name) const {
    std::filesystem::create_directories(path_ / name);
    return (path_ / name).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    // Reads the whole file as raw bytes, without converting line ends.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    // On POSIX a path converts straight to std::string, so only the last part of each name is
    // kept.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorted because directory order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

std::map<std::string, std::string> PublishedFilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files = FilesBelow(folder);
    std::erase_if(files, [](const auto& file) {
        // Drops the state folder at the top, as in ".kestrum/x", and under any subfolder, as in
        // "a/.kestrum/x".
        return file.first.starts_with(".kestrum/") || file.first.find("/.kestrum/") != std::string::npos;
    });
    return files;
}

void SetModified(const std::string& path, std::int64_t seconds) {
    struct utimbuf times {};
    // The access time is set to the same value as the modification time.
    times.actime = static_cast<time_t>(seconds);
    times.modtime = static_cast<time_t>(seconds);
    if (::utime(path.c_str(), &times) != 0) throw std::runtime_error("cannot set time of " + path);
}

}  // namespace kestrum::test
