#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTargets.h"
#include "snapshot/ColourTable.h"
#include "snapshot/LDrawParser.h"
#include "snapshot/MpdDocument.h"
#include "snapshot/PartSource.h"
#include "snapshot/SceneBuilder.h"

namespace kestrum::fuzz {

namespace {

// A picture's budget of pieces scaled to the fuzzer's time limit of 10 s an input: the program's
// own budget, 25 times larger, takes longer than that under the fuzzer's instrumentation on a small
// file that nests sub-files ten deep, and every run would end there. The walk is the same at
// either size.
constexpr std::size_t kFuzzExpansionBudget = snapshot::kExpansionBudget / 25;

std::size_t LineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
           (!text.empty() && !text.ends_with('\n') ? 1 : 0);
}

bool AllDifferent(const std::vector<std::string>& names) {
    return std::set<std::string>(names.begin(), names.end()).size() == names.size();
}

// Each line draws or places one thing at most, a quad two triangles.
void CheckSubFiles(const snapshot::MpdDocument& document) {
    Expect(document.files.contains(document.mainName), "the model's own sub-file is among its sub-files");
    for (const auto& [name, text] : document.files) {
        const snapshot::PartGeometry part = snapshot::ParseLDraw(text);
        const std::size_t lines = LineCount(text);
        Expect(part.references.size() + part.lines.size() + part.optionalLines.size() <= lines &&
                   part.triangles.size() <= 2 * lines,
               "a sub-file draws and places no more than its lines say");
    }
}

}  // namespace

void CheckSnapshotScene(std::string_view input) {
    snapshot::MpdDocument document = snapshot::SplitMpd(input);
    CheckSubFiles(document);
    snapshot::PartSource source(std::move(document), nullptr);
    const snapshot::BuiltScene built = snapshot::BuildScene(source, snapshot::BuiltInColours(), kFuzzExpansionBudget);
    std::size_t placedPieces = 0;
    for (const snapshot::PartInstance& instance : built.scene.instances) placedPieces += instance.mesh->Pieces();
    Expect(placedPieces <= kFuzzExpansionBudget, "a picture expands to no more than its budget of triangles and lines");
    Expect(AllDifferent(built.missingParts), "each missing part is named once");
    Expect(AllDifferent(built.circularParts), "each sub-file that places itself is named once");
}

}  // namespace kestrum::fuzz
