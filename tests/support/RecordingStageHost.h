#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/StageHost.h"

namespace kestrum::test {

// Keeps every bar value a stage sets, and counts the event pumps.
class RecordingStageHost : public StageHost {
public:
    void Advance(ProgressBar bar, long done, long total, std::string_view item) override;
    void ProcessEvents() override;

    std::map<ProgressBar, std::vector<int>> values;  // the bar's percentages
    std::map<ProgressBar, std::vector<std::string>> items;
    int eventPumps = 0;
};

}  // namespace kestrum::test
