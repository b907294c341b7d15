#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <filesystem>
#include <optional>

#include "snapshot/PartLibrary.h"

namespace kestrum::snapshot {

// One run of the program: reads the model named on the command line, draws it and writes the
// PNG. Messages go to `messages`. Returns the exit code: 0 when the picture was written, 1 when
// it was not (and then nothing was written). A model that places parts found neither in itself
// nor in a library, where no library was found, is not drawn: a picture of boxes is no use. Nor
// is a picture whose frame buffers would take more than kLargestFrameBuffers.
// Parts are kept between runs in `cacheFolder` where one is given.
int RunSnapshot(const std::vector<std::string>& arguments, const LibrarySearch& library, std::ostream& messages,
                const std::optional<std::filesystem::path>& cacheFolder = std::nullopt);

}  // namespace kestrum::snapshot
