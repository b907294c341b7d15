/*
 * Builds the closing message of a run from a RunSummary. It starts with a fixed line giving the
 * model count, then adds up to four lines in a fixed order, each only when its list is non-empty.
 * Every line names its files through NameList, which shows at most five and counts the rest.
 */
#include "run/ClosingMessage.h"

#include "catalogue/ModelText.h"

namespace kestrum {

namespace {

// A line of the closing message names this many models, and counts the rest.
constexpr std::size_t kNamesShown = 5;

// Joins the first kNamesShown names, each passed through ShownText, with ", ". Seven names give
// "a, b, c, d, e and 2 more". An empty list gives empty text, but the callers only pass lists that
// have entries.
std::string NameList(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += (i ? ", " : "") + ShownText(names[i]);
    if (names.size() > kNamesShown) text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return text;
}

// A count of exactly one takes the singular wording; any other count takes the plural one.
std::string PassedOverLine(const std::vector<std::string>& keys) {
    if (keys.size() == 1)
        return "\n1 model file was skipped: its page would replace the site's own pages: " + NameList(keys);
    return "\n" + std::to_string(keys.size()) +
           " model files were skipped: their pages would replace the site's own pages: " + NameList(keys);
}

std::string LdrLine(const std::vector<std::string>& names) {
    if (names.size() == 1) return "\n1 .ldr file was not read: Kestrum reads .mpd model files: " + NameList(names);
    return "\n" + std::to_string(names.size()) +
           " .ldr files were not read: Kestrum reads .mpd model files: " + NameList(names);
}

// An empty place, meaning no log was kept or it could not be written, adds nothing, so the line
// ends after the names.
std::string LogPointer(const std::string& logPlace) {
    return logPlace.empty() ? std::string() : "; LDView's output is in " + logPlace;
}

std::string FailedLine(const std::vector<std::string>& keys, const std::string& logPlace) {
    const std::size_t count = keys.size();
    return "\n" + std::to_string(count) + (count == 1 ? " picture" : " pictures") +
           " could not be rendered: " + NameList(keys) + LogPointer(logPlace);
}

// The verb agrees with the count: one picture "lacks", two or more "lack".
std::string IncompleteLine(const std::vector<std::string>& keys, const std::string& logPlace) {
    const std::size_t count = keys.size();
    return "\n" + std::to_string(count) + (count == 1 ? " picture lacks" : " pictures lack") +
           " parts that the parts library does not hold: " + NameList(keys) + LogPointer(logPlace);
}

}  // namespace

// Each added line starts with "\n", so the lines follow one another after the count line.
std::string ClosingText(const RunSummary& summary) {
    std::string text = "The OMR is refreshed.\n\r" + std::to_string(summary.modelCount) + " files have been processed.";
    if (!summary.passedOverModels.empty()) text += PassedOverLine(summary.passedOverModels);
    if (!summary.ldrFiles.empty()) text += LdrLine(summary.ldrFiles);
    if (!summary.failedModels.empty()) text += FailedLine(summary.failedModels, summary.logPlace);
    if (!summary.incompleteModels.empty()) text += IncompleteLine(summary.incompleteModels, summary.logPlace);
    return text;
}

}  // namespace kestrum
