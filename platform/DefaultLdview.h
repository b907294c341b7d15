#pragma once

#include <string>

namespace kestrum {

// The program used as LDView while the LDView setting is empty: "LDView" or
// "ldview" found in an absolute folder of `pathVariable` (the PATH), else the stand-in
// "kestrum-snapshot" in `programFolder` (beside the running kestrum), else
// nothing. So a fresh install draws pictures without being set up first.
std::string FindDefaultLdview(const char* pathVariable, const std::string& programFolder);

// The folder of the running program.
std::string RunningProgramFolder();

}  // namespace kestrum
