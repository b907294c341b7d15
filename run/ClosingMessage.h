#pragma once

#include <string>
#include <vector>

namespace kestrum {

// What the closing message reports of a run that went through.
struct RunSummary {
    int modelCount = 0;
    std::vector<std::string> passedOverModels;  // keys whose pages would replace the site's own
    std::vector<std::string> ldrFiles;          // .ldr files beside the models, not read
    std::vector<std::string> failedModels;      // keys whose pictures LDView did not render
    std::vector<std::string> incompleteModels;  // keys whose pictures lack parts the parts library does not hold
    std::string logPlace;                       // where LDView's output is, if anywhere
};

// "The OMR is refreshed." and the count of model files, then a line naming the
// model files passed over, one naming the .ldr files not read, one naming the
// pictures that failed and one naming the pictures that lack parts, if any. A line names five files at the most and
// counts the rest.
std::string ClosingText(const RunSummary& summary);

}  // namespace kestrum
