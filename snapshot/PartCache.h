#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "snapshot/PartCacheFile.h"

namespace kestrum::snapshot {

// Where parts are kept between runs: kestrum/snapshot-parts in $XDG_CACHE_HOME, or in ~/.cache
// where that is not set to an absolute path; nothing when neither variable helps. Either may be
// absent (null).
std::optional<std::filesystem::path> PartCacheFolder(const char* xdgCacheHome, const char* home);

// Library parts as gathered and smoothed by an earlier run, one file each. Kestrum draws a picture
// and a thumbnail of every model, and a site's models share most of their parts: gathering and
// smoothing a part takes far longer than reading it back.
//
// An entry is for one part of one library, with one colour table, and holds the path, size and
// time of change of every library file it was gathered from, and a hash of each sub-file of the
// model it was; it is used only while each of those names still leads to the same. A part the
// model holds itself has an entry for each of its versions. An entry is written to a file of its
// own beside it and renamed into place, so that programs running at once never read half of one,
// and one that cannot be read whole counts as absent. The cache only ever saves time: a folder
// that cannot be made or written leaves every part to be gathered anew.
//
// The folder is kept within a limit: a model's own parts have an entry for each version, and
// entries for parts no longer used would otherwise pile up for good. Using an entry sets its time
// of change, and the entries used least lately go first.
class PartCache {
public:
    // `colours` tells the colour table apart from others, as parts keep the colours they paint.
    PartCache(std::filesystem::path folder, const std::filesystem::path& libraryRoot, std::uint64_t colours);

    // The stamp a file has now, by the name a part places it under; nothing for a name found
    // nowhere.
    using StampOf = std::function<std::optional<FileStamp>(const std::string& normalisedName)>;

    // The part kept under this name, if every file it was gathered from is as it was.
    std::optional<CachedPart> Load(const std::string& normalisedName, const StampOf& stampOf) const;
    // Keeps a part, whose key is set here; a failure is passed over.
    void Store(const std::string& normalisedName, CachedPartRecord record, const Mesh& mesh, const MeshBounds& bounds,
               const StampOf& stampOf);

    // Once the folder holds more than `limit` bytes of entries, deletes those used least lately
    // until it holds three quarters of it, so that not every run that keeps a part deletes some.
    // Deletes too what a writer stopped halfway left, once it is an hour old. Only a run that kept
    // a part can have grown the folder: after any other this reads nothing. Reading a large folder
    // costs more than drawing a small model, so it is read at most once a minute, which the time
    // of change of a file "last-trim" in it tells.
    void Trim(std::uint64_t limit);

private:
    std::string KeyOf(const std::string& normalisedName, const StampOf& stampOf) const;
    std::filesystem::path EntryOf(const std::string& key) const;

    std::filesystem::path folder_;
    std::string libraryRoot_;
    std::uint64_t colours_;
    bool stored_ = false;
};

// How much the kept parts may take: room for the parts of a large collection, as the 49 sets of
// the test corpus, drawn with the full library, keep 178 MB in 1,041 entries.
inline constexpr std::uint64_t kPartCacheLimit = std::uint64_t{2} << 30;

}  // namespace kestrum::snapshot
