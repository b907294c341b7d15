#pragma once

#include <map>
#include <vector>

#include "platform/StageHost.h"

namespace kestrum::test {

// Keeps every bar value a stage sets, and counts the event pumps.
class RecordingStageHost : public StageHost {
public:
    void SetProgress(ProgressBar bar, int percent) override;
    void ProcessEvents() override;

    std::map<ProgressBar, std::vector<int>> values;
    int eventPumps = 0;
};

}  // namespace kestrum::test
