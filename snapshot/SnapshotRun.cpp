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

void ReportScene(const BuiltScene& built, std::ostream& messages) {
    for (const std::string& name : built.missingParts)
        messages << kProgram << "part not found, drawn as a box: " << name << '\n';
    for (const std::string& name : built.circularParts)
        messages << kProgram << "sub-file places itself, left out there: " << name << '\n';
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

    const QImage image = RenderScene(built.scene, {options.width, options.height, options.zoom, options.matrix});
    if (const std::string failure = WritePngWhole(image, options.snapshotPath); !failure.empty()) {
        messages << kProgram << "cannot write " << options.snapshotPath << ": " << failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace kestrum::snapshot
