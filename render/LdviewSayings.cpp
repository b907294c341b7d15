/*
 * Splits LDView's output into lines across chunk boundaries, holding the unfinished tail in line_,
 * and checks each whole line for the texts that mean a missing parts library or missing parts.
 */
#include "render/LdviewSayings.h"

#include <algorithm>

namespace kestrum {

void LdviewSayings::Read(std::string_view chunk) {
    for (std::size_t start = 0; start < chunk.size();) {
        const std::size_t end = std::min(chunk.find('\n', start), chunk.size());
        const std::string_view piece = chunk.substr(start, end - start);
        // Bytes past kLongestLine are dropped, not kept for later: line_ stops growing at 4096,
        // and the rest of that line up to its end is skipped.
        line_.append(piece.substr(0, kLongestLine - std::min(line_.size(), kLongestLine)));
        if (end < chunk.size()) {
            ReadLine(line_);
            line_.clear();
        }
        start = end + 1;
    }
}

void LdviewSayings::Finish() {
    if (!line_.empty()) ReadLine(line_);
    line_.clear();
}

void LdviewSayings::ReadLine(std::string_view line) {
    constexpr std::string_view kSnapshot = "kestrum-snapshot: ";
    if (line.starts_with("Critical Error: Could not find LDraw directory") ||
        line.starts_with("kestrum-snapshot: no LDraw parts library found"))
        noLibrary_ = true;
    if (line.starts_with("Error: Error loading submodel ") ||
        (line.starts_with(kSnapshot) && line.find(" not found in ") != std::string_view::npos &&
         line.find(", drawn as ") != std::string_view::npos))
        missedParts_ = true;
}

}  // namespace kestrum
