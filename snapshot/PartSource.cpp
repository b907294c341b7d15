#include "snapshot/PartSource.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "snapshot/LDrawParser.h"

namespace kestrum::snapshot {

namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

PartSource::PartSource(MpdDocument document, const PartLibrary* library)
    : document_(std::move(document)), library_(library) {}

const PartGeometry& PartSource::Main() { return *Find(document_.mainName); }

const PartGeometry* PartSource::Find(const std::string& normalisedName) {
    if (auto it = parsed_.find(normalisedName); it != parsed_.end()) return it->second.get();
    return Load(normalisedName);
}

const PartGeometry* PartSource::Load(const std::string& normalisedName) {
    std::unique_ptr<const PartGeometry> part;
    if (auto own = document_.files.find(normalisedName); own != document_.files.end()) {
        part = std::make_unique<const PartGeometry>(ParseLDraw(own->second));
    } else if (library_) {
        if (const auto path = library_->Find(normalisedName))
            if (const auto text = ReadWholeFile(*path)) part = std::make_unique<const PartGeometry>(ParseLDraw(*text));
    }
    // A name found nowhere is remembered as such, so it is searched for only once.
    return parsed_.emplace(normalisedName, std::move(part)).first->second.get();
}

}  // namespace kestrum::snapshot
