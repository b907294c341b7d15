#include "platform/OutputFiles.h"

#include "platform/AtomicWrite.h"

namespace kestrum {

void OutputFiles::Write(const std::string& path, std::string_view content) {
    if (!dryRun_) WriteFileAtomically(path, content);
    journal_.FileWritten(path);
}

}  // namespace kestrum
