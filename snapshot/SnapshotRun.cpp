#include "snapshot/SnapshotRun.h"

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
ColourTable ColoursFor(const PartLibrary* library) {
    if (library)
        if (const auto path = library->FindInRoot("LDConfig.ldr"))
            if (const auto text = ReadWholeFile(*path).text) {
                ColourTable table = ReadLDConfig(*text);
                if (!table.Empty()) return table;
            }
    return BuiltInColours();
}

// A name as long as a line can be megabytes long; a message shows its start.
std::string Shortened(const std::string& name) {
    constexpr std::size_t kLongest = 200;
    return name.size() <= kLongest ? name : name.substr(0, kLongest) + "...";
}

void ReportScene(const BuiltScene& built, std::ostream& messages) {
    for (const std::string& name : built.missingParts)
        messages << kProgram << "part not found, drawn as a box: " << Shortened(name) << '\n';
    for (const std::string& name : built.circularParts)
        messages << kProgram << "sub-file places itself, left out there: " << Shortened(name) << '\n';
    if (built.cut)
        messages << kProgram << "model too large: drawn up to " << kExpansionBudget
                 << " pieces (files placed, triangles and lines), the rest is left out\n";
}

}  // namespace

int RunSnapshot(const std::vector<std::string>& arguments, const std::optional<std::filesystem::path>& libraryRoot,
                std::ostream& messages) {
    const SnapshotOptions options = ParseSnapshotOptions(arguments);
    for (const std::string& warning : options.warnings) messages << kProgram << "warning: " << warning << '\n';
    if (options.modelPath.empty()) {
        messages << kProgram << "no model file given\n";
        return 1;
    }
    if (options.snapshotPath.empty()) {
        messages << kProgram << "no picture file given (-SaveSnapshot=)\n";
        return 1;
    }
    const WholeFile model = ReadWholeFile(options.modelPath);
    if (!model.text) {
        messages << kProgram << "cannot read model file " << options.modelPath << ": " << model.failure << '\n';
        return 1;
    }

    const std::unique_ptr<PartLibrary> library = libraryRoot ? std::make_unique<PartLibrary>(*libraryRoot) : nullptr;
    PartSource source(SplitMpd(*model.text), library.get());
    const BuiltScene built = BuildScene(source, ColoursFor(library.get()));
    ReportScene(built, messages);

    const Rendering rendering = RenderScene(built.scene, {options.width, options.height, options.zoom, options.matrix});
    if (rendering.cut) messages << kProgram << "model too costly to draw: drawing stopped, the rest is left out\n";
    if (const std::string failure = WritePngWhole(rendering.picture, options.snapshotPath); !failure.empty()) {
        messages << kProgram << "cannot write " << options.snapshotPath << ": " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kestrum::snapshot
