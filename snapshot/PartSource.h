#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "snapshot/MpdDocument.h"
#include "snapshot/PartCacheFile.h"
#include "snapshot/PartGeometry.h"
#include "snapshot/PartLibrary.h"

namespace kestrum::snapshot {

// Hands out the parsed geometry of the model and of every file it references. A name is
// looked for first among the model's own sub-files, then in the parts library, and each file
// is read and parsed once however often it is placed. A library file that cannot be read counts
// as found nowhere, and is remembered with the reason.
class PartSource {
public:
    // `library` may be null when no parts library was found; it must outlive this object.
    PartSource(MpdDocument document, const PartLibrary* library);

    const PartGeometry& Main();
    const std::string& MainName() const { return document_.mainName; }
    // Null when the name is found nowhere or its file cannot be read.
    const PartGeometry* Find(const std::string& normalisedName);
    // What a name leads to, as it was when first looked at: a library file before it was read, if
    // it was, or a sub-file of the model by a hash of its lines. Nothing for a name found nowhere.
    std::optional<FileStamp> Stamp(const std::string& normalisedName);

    struct UnreadFile {
        std::string path;
        std::string reason;
    };
    // The library files found but not read, in the order they were met.
    const std::vector<UnreadFile>& Unread() const { return unread_; }

private:
    const PartGeometry* Load(const std::string& normalisedName);

    MpdDocument document_;
    const PartLibrary* library_;
    std::map<std::string, std::unique_ptr<const PartGeometry>> parsed_;
    std::vector<UnreadFile> unread_;
    std::map<std::string, std::optional<FileStamp>> stamps_;
};

}  // namespace kestrum::snapshot
