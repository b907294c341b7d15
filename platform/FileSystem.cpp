#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Linux follows a link in a shared folder (one with the sticky bit) only when
// the link belongs to the follower or to the folder's owner; Kestrum applies
// that rule in every folder it writes, since it may run as root from cron.
void RequireTrustedLink(const std::string& path, const std::string& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (linkInfo.st_uid == ::geteuid()) return;
    if (::stat(FolderOf(link).c_str(), &folder) == 0 && folder.st_uid == linkInfo.st_uid) return;
    throw FileError(path, "a symbolic link owned by another user; not followed");
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// The protected-links rule guards shared folders; it does not stop a folder's
// owner from aiming the writes of another user (root from cron) at that
// user's own files. So a run that does not own the folder follows a link only
// to a file that the folder's owner owns.
void RequireTargetOfFolderOwner(const std::string& path, const std::string& target) {
    struct stat folder {
    }, file{};
    if (::stat(FolderOf(path).c_str(), &folder) != 0 || folder.st_uid == ::geteuid()) return;
    if (::stat(target.c_str(), &file) != 0 || file.st_uid != folder.st_uid)
        throw FileError(path, "a symbolic link to a file the folder's owner does not own; not followed");
}

}  // namespace

std::string FileBehindLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            if (current != path) RequireTargetOfFolderOwner(path, current);
            return current;
        }
        RequireTrustedLink(path, current, info);
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) throw FileError(path, SystemReason(errno));
        target.resize(static_cast<std::size_t>(length));
        current = target.starts_with('/') ? target : FolderOf(current) + "/" + target;
    }
    throw FileError(path, SystemReason(ELOOP));
}

void CreateFolderFor(const std::string& path) {
    const std::string folder = FolderOf(path);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(folder, error.message());
}

void FlushToDisk(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw FileError(folder, SystemReason(errno));
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error != 0) throw FileError(folder, SystemReason(error));
}

void RequireWritableFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) throw FileError(folder, SystemReason(errno));
    if (!S_ISDIR(info.st_mode)) throw FileError(folder, SystemReason(ENOTDIR));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) throw FileError(folder, SystemReason(errno));
}

std::optional<std::int64_t> LastModifiedSeconds(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtim.tv_sec);
}

void SetLastModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), static_cast<long>(nanoseconds)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw FileError(path, std::strerror(errno));
}

bool IsMissing(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace kestrum
