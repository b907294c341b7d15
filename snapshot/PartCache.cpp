#include "snapshot/PartCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "snapshot/Fnv.h"
#include "snapshot/LargeBuffer.h"
#include "snapshot/WholeFile.h"
#include "snapshot/WriteAll.h"

namespace kestrum::snapshot {

namespace {

constexpr std::size_t kHexDigits = 16;

// Lower-case, always kHexDigits long.
std::string Hex(std::uint64_t value) {
    char text[kHexDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// An entry's bytes, read whole into memory of its own that starts at a multiple of 8 bytes. A
// large part's entry is megabytes, which the checksum, and then the drawing, read from end to end:
// a file mapped into memory comes in pages of 4 KB, and in a virtual machine checking a large
// set's entries where they were mapped took three times as long as reading them into the
// program's own memory, which comes in large pages, and checking them there.
class EntryBytes {
public:
    explicit EntryBytes(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
            static_cast<std::uint64_t>(status.st_size) <= kLargestFile) {
            const auto size = static_cast<std::size_t>(status.st_size);
            words_ = (size + sizeof(Word) - 1) / sizeof(Word);
            memory_ = Allocator().allocate(words_);
            if (ReadAll(fd, reinterpret_cast<char*>(memory_), size)) size_ = size;
        }
        ::close(fd);
    }
    ~EntryBytes() {
        if (memory_) Allocator().deallocate(memory_, words_);
    }
    EntryBytes(const EntryBytes&) = delete;
    EntryBytes& operator=(const EntryBytes&) = delete;

    // Empty when the entry is absent or cannot be read whole.
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(memory_), size_}; }

private:
    using Word = std::uint64_t;
    using Allocator = LargePageAllocator<Word>;

    // Entries are replaced by renaming, never written where they lie, so the file's size holds
    // while it is read; one cut short after all is refused.
    static bool ReadAll(int fd, char* into, std::size_t size) {
        for (std::size_t got = 0; got < size;) {
            const ssize_t read = ::read(fd, into + got, size - got);
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) return false;
            got += static_cast<std::size_t>(read);
        }
        return true;
    }

    Word* memory_ = nullptr;
    std::size_t words_ = 0;
    std::size_t size_ = 0;
};

// An entry is named by its key's hash in hex and this; while it is written, by that and a suffix
// that mkostemp fills in. Nothing else in the folder is the cache's to delete.
constexpr std::string_view kEntrySuffix = ".part";
constexpr std::string_view kWritingSuffix = ".XXXXXX";
constexpr std::size_t kEntryNameLength = kHexDigits + kEntrySuffix.size();

bool IsEntryName(std::string_view name) {
    const auto isHexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    return name.size() == kEntryNameLength && name.ends_with(kEntrySuffix) &&
           std::all_of(name.begin(), name.begin() + kHexDigits, isHexDigit);
}

bool IsBeingWrittenName(std::string_view name) {
    return name.size() == kEntryNameLength + kWritingSuffix.size() && IsEntryName(name.substr(0, kEntryNameLength)) &&
           name[kEntryNameLength] == kWritingSuffix.front();
}

// A writer takes well under a second; one whose file is an hour old was stopped.
constexpr std::time_t kStoppedWriterAge = 60 * 60;
constexpr std::time_t kTrimInterval = 60;
constexpr const char* kTrimStamp = "last-trim";

// Whether the folder was last trimmed long enough ago, setting the time it is trimmed now if so. A
// stamp well in the future, left before the clock was set back, does not put trimming off until
// then; one a second ahead is only a file time finer than the clock's.
bool TrimIsDue(const std::filesystem::path& folder, std::time_t now) {
    const std::filesystem::path stamp = folder / kTrimStamp;
    struct stat status {};
    if (::lstat(stamp.c_str(), &status) == 0) {
        const std::time_t age = now - status.st_mtim.tv_sec;
        if (age > -kTrimInterval && age < kTrimInterval) return false;
    }
    const int fd = ::open(stamp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::futimens(fd, nullptr);
        ::close(fd);
    }
    return true;
}

struct KeptEntry {
    std::filesystem::path path;
    std::uint64_t bytes = 0;
    struct timespec used {};
};

bool UsedEarlier(const KeptEntry& a, const KeptEntry& b) {
    if (a.used.tv_sec != b.used.tv_sec) return a.used.tv_sec < b.used.tv_sec;
    if (a.used.tv_nsec != b.used.tv_nsec) return a.used.tv_nsec < b.used.tv_nsec;
    return a.path < b.path;
}

// The entries in `folder`, each last used when it last changed. What a writer stopped halfway
// left is deleted on the way.
std::vector<KeptEntry> EntriesIn(const std::filesystem::path& folder, std::time_t now) {
    std::vector<KeptEntry> entries;
    std::error_code failed;
    for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        const std::string name = it->path().filename().string();
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (IsEntryName(name))
            entries.push_back({it->path(), static_cast<std::uint64_t>(status.st_size), status.st_mtim});
        else if (IsBeingWrittenName(name) && now - status.st_mtim.tv_sec > kStoppedWriterAge)
            ::unlink(it->path().c_str());
    }
    return entries;
}

}  // namespace

std::optional<std::filesystem::path> PartCacheFolder(const char* xdgCacheHome, const char* home) {
    std::filesystem::path base;
    if (xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute())
        base = xdgCacheHome;
    else if (home && std::filesystem::path(home).is_absolute())
        base = std::filesystem::path(home) / ".cache";
    else
        return std::nullopt;
    return base / "kestrum" / "snapshot-parts";
}

PartCache::PartCache(std::filesystem::path folder, const std::filesystem::path& libraryRoot, std::uint64_t colours)
    : folder_(std::move(folder)), libraryRoot_(libraryRoot.string()), colours_(colours) {}

std::string PartCache::KeyOf(const std::string& normalisedName, const StampOf& stampOf) const {
    // A part of the library has one entry, which a new version of it replaces; a part a model holds
    // itself, one for each version, as models may hold different parts of one name.
    const std::optional<FileStamp> own = stampOf(normalisedName);
    const std::string version = own && own->path == kModelSubFile
                                    ? " version " + Hex(static_cast<std::uint64_t>(own->modifiedNanoseconds))
                                    : "";
    return "library " + libraryRoot_ + "\ncolours " + Hex(colours_) + "\npart " + normalisedName + version + "\n";
}

std::filesystem::path PartCache::EntryOf(const std::string& key) const {
    return folder_ / (Hex(Fnv1aOf(key)) + std::string(kEntrySuffix));
}

std::optional<CachedPart> PartCache::Load(const std::string& normalisedName, const StampOf& stampOf) const {
    const std::string key = KeyOf(normalisedName, stampOf);
    const std::filesystem::path path = EntryOf(key);
    const auto entry = std::make_shared<const EntryBytes>(path);
    std::optional<CachedPart> part = DecodeCachedPart(entry->Bytes(), entry);
    if (!part || part->key != key || part->files.empty() || part->files.front().name != normalisedName)
        return std::nullopt;
    for (const CachedFile& used : part->files)
        if (stampOf(used.name) != used.stamp) return std::nullopt;
    // An entry's time of change tells Trim how lately it was used.
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    return part;
}

void PartCache::Store(const std::string& normalisedName, CachedPartRecord record, const Mesh& mesh,
                      const MeshBounds& bounds, const StampOf& stampOf) {
    record.key = KeyOf(normalisedName, stampOf);
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    const std::filesystem::path entry = EntryOf(record.key);
    std::string temporary = entry.string() + std::string(kWritingSuffix);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;
    const bool written = WriteAll(fd, EncodedPart(record, mesh, bounds).Pieces());
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), entry.c_str()) != 0)
        ::unlink(temporary.c_str());
    else
        stored_ = true;
}

void PartCache::Trim(std::uint64_t limit) {
    const std::time_t now = std::time(nullptr);
    if (!stored_ || !TrimIsDue(folder_, now)) return;
    std::vector<KeptEntry> entries = EntriesIn(folder_, now);
    std::uint64_t total = 0;
    for (const KeptEntry& entry : entries) total += entry.bytes;
    if (total <= limit) return;
    std::sort(entries.begin(), entries.end(), UsedEarlier);
    for (const KeptEntry& entry : entries) {
        if (total <= limit / 4 * 3) break;
        if (::unlink(entry.path.c_str()) == 0 || errno == ENOENT) total -= entry.bytes;
    }
}

}  // namespace kestrum::snapshot
