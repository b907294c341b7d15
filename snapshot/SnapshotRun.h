#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kestrum::snapshot {

// One run of the program: reads the model named on the command line, draws it and writes the
// PNG. Messages go to `messages`. Returns the exit code: 0 when the picture was written, 1 when
// it was not (and then nothing was written). `libraryRoot` is the parts library, if any.
int RunSnapshot(const std::vector<std::string>& arguments, const std::optional<std::filesystem::path>& libraryRoot,
                std::ostream& messages);

}  // namespace kestrum::snapshot
