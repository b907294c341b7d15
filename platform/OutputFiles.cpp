#include "platform/OutputFiles.h"

#include "platform/AtomicWrite.h"
#include "platform/FileSystem.h"

namespace kestrum {

void OutputFiles::Write(const std::string& path, std::string_view content) {
    if (DryRun()) {
        journal_.FileToWrite(path);
        return;
    }
    WriteFileAtomically(path, content);
    journal_.FileWritten(path);
}

void OutputFiles::CreateFolderFor(const std::string& path) {
    if (!DryRun()) kestrum::CreateFolderFor(path);
}

void OutputFiles::RemoveLeftovers(const std::string& folder) {
    if (!DryRun()) RemoveLeftoverTemporaryFiles(folder);
}

void OutputFiles::Flush(const std::string& folder) {
    if (!DryRun()) FlushToDisk(folder);
}

}  // namespace kestrum
