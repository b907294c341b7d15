/*
 * Records each progress update as a percentage with its item name, per bar, and counts event
 * pumps.
 */
#include "tests/support/RecordingStageHost.h"

#include "platform/Rounding.h"

namespace kestrum::test {

void RecordingStageHost::Advance(ProgressBar bar, long done, long total, std::string_view item) {
    values[bar].push_back(ProgressPercent(done, total));
    items[bar].emplace_back(item);
}

void RecordingStageHost::ProcessEvents() { ++eventPumps; }

}  // namespace kestrum::test
