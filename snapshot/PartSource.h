#pragma once

#include <map>
#include <memory>
#include <string>

#include "snapshot/MpdDocument.h"
#include "snapshot/PartGeometry.h"
#include "snapshot/PartLibrary.h"

namespace kestrum::snapshot {

// Hands out the parsed geometry of the model and of every file it references. A name is
// looked for first among the model's own sub-files, then in the parts library, and each file
// is read and parsed once however often it is placed.
class PartSource {
public:
    // `library` may be null when no parts library was found; it must outlive this object.
    PartSource(MpdDocument document, const PartLibrary* library);

    const PartGeometry& Main();
    const std::string& MainName() const { return document_.mainName; }
    // Null when the name is found nowhere or its file cannot be read.
    const PartGeometry* Find(const std::string& normalisedName);

private:
    const PartGeometry* Load(const std::string& normalisedName);

    MpdDocument document_;
    const PartLibrary* library_;
    std::map<std::string, std::unique_ptr<const PartGeometry>> parsed_;
};

}  // namespace kestrum::snapshot
