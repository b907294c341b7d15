#include "platform/AtomicWrite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"

namespace kestrum {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Temporary files are ".kestrum-" + the writer's process id in ten digits +
// "-" + a counter in six digits + ".tmp": 30 bytes, whatever the file's own
// name, so any name the file system takes can be written. The process id
// tells a later run whether the writer is gone.
constexpr std::string_view kTemporaryPrefix = ".kestrum-";
constexpr std::size_t kProcessDigits = 10;
constexpr std::size_t kCounterDigits = 6;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryNameLength =
    kTemporaryPrefix.size() + kProcessDigits + 1 + kCounterDigits + kTemporarySuffix.size();

// The last `width` decimal digits of `value`, with leading zeros.
std::string FixedDigits(unsigned long value, std::size_t width) {
    std::string text(width, '0');
    for (std::size_t i = width; i > 0; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
    return text;
}

std::string TemporaryName(unsigned counter) {
    return std::string(kTemporaryPrefix) + FixedDigits(static_cast<unsigned long>(::getpid()), kProcessDigits) + "-" +
           FixedDigits(counter, kCounterDigits) + std::string(kTemporarySuffix);
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` is one of our temporary files.
std::optional<pid_t> WriterOf(std::string_view name) {
    if (name.size() != kTemporaryNameLength || !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return std::nullopt;
    const std::string_view process = name.substr(kTemporaryPrefix.size(), kProcessDigits);
    const std::string_view separator = name.substr(kTemporaryPrefix.size() + kProcessDigits, 1);
    const std::string_view counter = name.substr(kTemporaryPrefix.size() + kProcessDigits + 1, kCounterDigits);
    if (!AllDigits(process) || separator != "-" || !AllDigits(counter)) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(process)));
}

// A file the user could not write by hand is not replaced behind their back.
// The system's own check lets the superuser write anything, so for them a
// file without any write permission counts as read-only too.
void RequireWritableFile(const std::string& path, const std::string& file, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) throw FileError(path, SystemReason(S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    if (::access(file.c_str(), W_OK) != 0) throw FileError(path, SystemReason(errno));
    if (::geteuid() == 0 && (info.st_mode & 0222) == 0) throw FileError(path, "the file is read-only");
}

// Opens a new temporary file in `folder`; mode 0666 less the umask, as for any new file.
int OpenTemporaryIn(const std::string& folder, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/" + TemporaryName(counter++);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new file takes over the old one's permissions, and its owner and group
// where the system allows it.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)::fchmod(fd, old.st_mode & 07777);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    const std::string file = FileBehindLinks(path);
    struct stat old {};
    const bool replacing = ::stat(file.c_str(), &old) == 0;
    if (replacing) RequireWritableFile(path, file, old);

    std::string tempPath;
    const int fd = OpenTemporaryIn(FolderOf(file), tempPath);
    if (fd < 0) throw FileError(path, SystemReason(errno));
    if (replacing) KeepOwnerAndMode(fd, old);

    const bool written = WriteAll(fd, content);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(tempPath.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(tempPath.c_str());
        throw FileError(path, SystemReason(error));
    }
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
    const FolderHandle listing(::opendir(folder.c_str()));
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::optional<pid_t> writer = WriterOf(entry->d_name);
        if (!writer || *writer == ::getpid()) continue;
        // Only a writer that no longer runs has surely given up its file.
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
    }
}

}  // namespace kestrum
