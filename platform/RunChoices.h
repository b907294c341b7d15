#pragma once

#include <chrono>
#include <optional>

namespace kestrum {

// How a run goes about its work, beyond the four boxes of what it creates.
// The command line sets these; the window leaves them as they are here.
struct RunChoices {
    bool dryRun = false;     // check and scan, tell what would be written and rendered, write nothing
    bool renderAll = false;  // render every model's pictures, current or not
    int jobs = 1;            // models whose pictures are rendered at once
    std::optional<std::chrono::seconds> renderTimeout;  // none: an LDView run may take as long as it takes
};

}  // namespace kestrum
