/*
 * Each call goes to the platform file operations, or does nothing on disk in a dry run. Writes and
 * copies are reported to the journal, either as files to write or as files written.
 */
#include "platform/OutputFiles.h"

#include "platform/AtomicWrite.h"
#include "platform/FileStamp.h"
#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

namespace kestrum {

void OutputFiles::Write(const std::string& path, std::string_view content) {
    if (DryRun()) {
        journal_.FileToWrite(path);
        return;
    }
    WriteFileAtomically(path, content);
    // The journal records the file only after the atomic write returns, so a write that throws
    // leaves no entry.
    journal_.FileWritten(path);
}

void OutputFiles::Copy(const std::string& source, const std::string& target) {
    // A model file of this size is no model; the copy is held in memory.
    constexpr std::size_t kLargestCopy = std::size_t{256} << 20;
    if (DryRun()) {
        journal_.FileToWrite(target);
        return;
    }
    // The stamp is taken before the read and applied after the write. The write itself would
    // otherwise leave the target with the current time.
    const FileStamp before = StampOf(source);
    WriteFileAtomically(target, ReadRegularFile(source, kLargestCopy));
    SetLastModified(target, before.modifiedSeconds, before.modifiedNanoseconds);
    journal_.FileWritten(target);
}

void OutputFiles::CreateFolderFor(const std::string& path) {
    // The qualified name calls the free function, not this member.
    if (!DryRun()) kestrum::CreateFolderFor(path);
}

void OutputFiles::RemoveLeftovers(const std::string& folder) {
    if (!DryRun()) RemoveLeftoverTemporaryFiles(folder);
}

void OutputFiles::Flush(const std::string& folder) {
    if (!DryRun()) FlushToDisk(folder);
}

}  // namespace kestrum
