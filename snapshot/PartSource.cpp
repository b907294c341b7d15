/*
 * Serves parsed geometry by normalised name, taking a model's own sub-file before a library file
 * of the same name. Parsed files, misses included, are cached in parsed_, and stamps in stamps_.
 * Library files that fail to read are noted in unread_.
 */
#include "snapshot/PartSource.h"

#include <sys/stat.h>

#include "snapshot/Fnv.h"
#include "snapshot/LDrawParser.h"
#include "snapshot/WholeFile.h"

namespace kestrum::snapshot {

PartSource::PartSource(MpdDocument document, const PartLibrary* library)
    : document_(std::move(document)), library_(library) {}

const PartGeometry& PartSource::Main() { return *Find(document_.mainName); }

const PartGeometry* PartSource::Find(const std::string& normalisedName) {
    if (auto it = parsed_.find(normalisedName); it != parsed_.end()) return it->second.get();
    return Load(normalisedName);
}

// A sub-file's stamp uses its text size and an FNV-1a hash of the text in place of a time. A
// library file's time is in nanoseconds: 2 s and 5 ns give 2,000,000,005. A name not found, or a
// stat failure, caches nothing.
std::optional<FileStamp> PartSource::Stamp(const std::string& normalisedName) {
    if (auto it = stamps_.find(normalisedName); it != stamps_.end()) return it->second;
    std::optional<FileStamp> stamp;
    if (auto own = document_.files.find(normalisedName); own != document_.files.end())
        stamp = FileStamp{std::string(kModelSubFile), static_cast<std::int64_t>(own->second.size()),
                          static_cast<std::int64_t>(Fnv1aOf(own->second))};
    else if (library_)
        if (const auto path = library_->Find(normalisedName)) {
            struct stat status {};
            if (::stat(path->c_str(), &status) == 0)
                stamp = FileStamp{
                    path->string(), static_cast<std::int64_t>(status.st_size),
                    static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
        }
    return stamps_.emplace(normalisedName, std::move(stamp)).first->second;
}

const PartGeometry* PartSource::Load(const std::string& normalisedName) {
    std::unique_ptr<const PartGeometry> part;
    if (auto own = document_.files.find(normalisedName); own != document_.files.end()) {
        part = std::make_unique<const PartGeometry>(ParseLDraw(own->second));
    } else if (library_) {
        if (const auto path = library_->Find(normalisedName)) {
            // The stamp is taken before reading. As stamps_ keeps the first result, later calls
            // report the file as it was when parsed.
            Stamp(normalisedName);
            if (const WholeFile file = ReadWholeFile(*path); file.text)
                part = std::make_unique<const PartGeometry>(ParseLDraw(*file.text));
            else
                unread_.push_back({path->string(), file.failure});
        }
    }
    // A name found nowhere is remembered as such, so it is searched for only once.
    return parsed_.emplace(normalisedName, std::move(part)).first->second.get();
}

}  // namespace kestrum::snapshot
