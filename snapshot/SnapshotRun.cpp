/*
 * Carries out one run. The options are parsed and their warnings printed first. Then four checks
 * each end the run with 1 before the model is built: no model path, no picture path, frame buffers
 * over the limit, and an unreadable model. After that the model is split as an MPD into a
 * PartSource, which is backed by the library when one was found. Colours are chosen and the scene
 * is built, through a part cache when both a library and a cache folder exist. The scene is
 * reported, rendered and written as a PNG. Every message line starts with kProgram.
 */
#include "snapshot/SnapshotRun.h"

#include <filesystem>
#include <memory>

#include "snapshot/LDConfigReader.h"
#include "snapshot/MpdDocument.h"
#include "snapshot/PartLibrary.h"
#include "snapshot/PartSource.h"
#include "snapshot/PngWriter.h"
#include "snapshot/SceneBuilder.h"
#include "snapshot/SceneRenderer.h"
#include "snapshot/SnapshotOptions.h"
#include "snapshot/WholeFile.h"

namespace kestrum::snapshot {

namespace {

constexpr const char* kProgram = "kestrum-snapshot: ";

// The library's own colour list where it has one that can be read, else the built-in colours.
ColourTable ColoursFor(const PartLibrary* library, std::ostream& messages) {
    // Built-in colours are used in three cases: there is no library, its root holds no
    // LDConfig.ldr, or that file reads as an empty table. Only a file that cannot be read earns a
    // message.
    if (library)
        if (const auto path = library->FindInRoot("LDConfig.ldr")) {
            const WholeFile file = ReadWholeFile(*path);
            if (!file.text)
                messages << kProgram << "cannot read " << path->string() << ": " << file.failure
                         << "; using the built-in colours\n";
            else if (ColourTable table = ReadLDConfig(*file.text); !table.Empty())
                return table;
        }
    return BuiltInColours();
}

// A name as long as a line can be megabytes long; a message shows its start.
std::string Shortened(const std::string& name) {
    constexpr std::size_t kLongest = 80;
    // A 100-character name becomes its first 80 characters plus "...", 83 characters in all.
    return name.size() <= kLongest ? name : name.substr(0, kLongest) + "...";
}

// The first few names and how many more there are: a model of a few hundred parts may miss all
// of them, and the message is one line of a log.
std::string FirstNames(const std::vector<std::string>& names) {
    // With seven names this gives "a, b, c, d, e and 2 more". No names gives empty text.
    constexpr std::size_t kNamed = 5;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i) text += (i > 0 ? ", " : "") + Shortened(names[i]);
    if (names.size() > kNamed) text += " and " + std::to_string(names.size() - kNamed) + " more";
    return text;
}

void ReportNoLibrary(const std::vector<std::string>& missingParts, const std::string& placesLookedIn,
                     std::ostream& messages) {
    messages << kProgram << "no LDraw parts library found, and the model places parts it does not hold: "
             << FirstNames(missingParts) << "; no picture written\n"
             << kProgram << "looked in " << placesLookedIn << '\n'
             << kProgram << "get the complete library (complete.zip) from https://library.ldraw.org and unpack it "
             << "into ~/ldraw, or set LDRAWDIR to the folder that holds it\n";
}

void ReportScene(const BuiltScene& built, const PartSource& source, const std::filesystem::path& libraryRoot,
                 std::ostream& messages) {
    // None of what is reported here stops the run. Unread part files come first, then the count of
    // missing parts, then each self-placing sub-file, then the expansion cut.
    for (const PartSource::UnreadFile& file : source.Unread())
        messages << kProgram << "cannot read part file " << Shortened(file.path) << ": " << file.reason
                 << "; counted as not found\n";
    if (const std::size_t missing = built.missingParts.size(); missing > 0)
        messages << kProgram << missing << (missing == 1 ? " part" : " parts") << " not found in "
                 << libraryRoot.string() << (missing == 1 ? ", drawn as a box: " : ", drawn as boxes: ")
                 << FirstNames(built.missingParts) << '\n';
    for (const std::string& name : built.circularParts)
        messages << kProgram << "sub-file places itself, left out there: " << Shortened(name) << '\n';
    if (built.cut)
        messages << kProgram << "model too large: drawn up to " << kExpansionBudget
                 << " pieces (files placed, triangles and lines), the rest is left out\n";
}

}  // namespace

int RunSnapshot(const std::vector<std::string>& arguments, const LibrarySearch& library, std::ostream& messages,
                const std::optional<std::filesystem::path>& cacheFolder) {
    const SnapshotOptions options = ParseSnapshotOptions(arguments);
    // Warnings are printed before any check, so even a run that ends early shows them.
    for (const std::string& warning : options.warnings) messages << kProgram << "warning: " << warning << '\n';
    if (options.modelPath.empty()) {
        messages << kProgram << "no model file given\n";
        return 1;
    }
    if (options.snapshotPath.empty()) {
        messages << kProgram << "no picture file given (-SaveSnapshot=)\n";
        return 1;
    }
    // This check comes before the model is read, so a picture that is too large is refused without
    // touching the file.
    if (const std::uint64_t bytes = FrameBufferBytes(options.width, options.height); bytes > kLargestFrameBuffers) {
        messages << kProgram << "a picture of " << options.width << " x " << options.height << " pixels needs "
                 << bytes / 1'000'000 << " MB of frame buffers, more than the " << kLargestFrameBuffers / 1'000'000
                 << " MB allowed; no picture written\n";
        return 1;
    }
    const WholeFile model = ReadWholeFile(options.modelPath);
    if (!model.text) {
        messages << kProgram << "cannot read model file " << options.modelPath << ": " << model.failure << '\n';
        return 1;
    }

    // Without a library root, parts is null and the PartSource holds only the model's own files.
    const std::unique_ptr<PartLibrary> parts = library.root ? std::make_unique<PartLibrary>(*library.root) : nullptr;
    PartSource source(SplitMpd(*model.text), parts.get());
    const ColourTable colours = ColoursFor(parts.get(), messages);
    std::optional<PartCache> cache;
    // The cache needs both a library and a folder. It is built with the colour table's
    // fingerprint.
    if (parts && cacheFolder) cache.emplace(*cacheFolder, *library.root, colours.Fingerprint());
    const BuiltScene built = BuildScene(source, colours, kExpansionBudget, cache ? &*cache : nullptr);
    // The cache is trimmed after the scene is built, so this run can still use everything it held.
    if (cache) cache->Trim(kPartCacheLimit);
    // This stops the run only when no library was found. With a library, missing parts are
    // reported and the run goes on.
    if (!parts && !built.missingParts.empty()) {
        ReportNoLibrary(built.missingParts, library.placesLookedIn, messages);
        return 1;
    }
    // The empty path is used only when there is no library. Then the line above has already
    // returned if any part is missing, so the path is never printed.
    ReportScene(built, source, library.root.value_or(std::filesystem::path()), messages);

    const Rendering rendering = RenderScene(built.scene, {options.width, options.height, options.zoom, options.matrix});
    // A picture cut short is still written, and the run still returns 0.
    if (rendering.cut) messages << kProgram << "model too costly to draw: drawing stopped, the rest is left out\n";
    // An empty string from WritePngWhole means the file was written.
    if (const std::string failure = WritePngWhole(rendering.picture, options.snapshotPath); !failure.empty()) {
        messages << kProgram << "cannot write " << options.snapshotPath << ": " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kestrum::snapshot
