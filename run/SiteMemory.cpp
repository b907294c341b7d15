#include "run/SiteMemory.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/FileSystem.h"
#include "platform/RegularFile.h"
#include "platform/RunError.h"
#include "platform/SiteState.h"
#include "run/ChangeHistory.h"

namespace kestrum {

namespace {

// Saving the build record of ten thousand models costs a few milliseconds; once
// in this while is nothing beside the pages and pictures it keeps track of.
constexpr auto kSaveInterval = std::chrono::seconds(2);
// A build record holds a line of about a hundred bytes for each page and picture.
constexpr std::size_t kLargestRecord = std::size_t{64} << 20;

std::string BuildRecordFile(const std::string& htmlPath) { return SiteStatePath(htmlPath, "builds.txt"); }

// A FIFO, device or folder in a state file's place is not written over.
bool IsRegularOrMissing(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
}

}  // namespace

SiteMemory::SiteMemory(std::string htmlPath, OutputFiles& files, MessageBoxes& messages, std::string title)
    : htmlPath_(std::move(htmlPath)), files_(files), messages_(messages), title_(std::move(title)) {}

// A file that cannot be used is named, and the run goes on without what it held.
template <class Read>
bool SiteMemory::ReadOrWarn(const std::string& file, const char* what, Read&& read) {
    try {
        read();
        return true;
    } catch (const RunError& error) {
        messages_.Show(title_,
                       std::string(what) + " cannot be read; it starts anew.\n\n" + file + "\n" + error.Reason(),
                       MessageIcon::Warning);
        return false;
    }
}

std::string SiteMemory::Recall(Changes& changes, const std::string& earlierFolder) {
    const std::string listFile = ChangeHistoryFile(htmlPath_);
    const std::string earlierFile = EarlierChangeHistoryFile(earlierFolder, htmlPath_);
    const bool takeOver = IsMissing(listFile) && !earlierFolder.empty() && !IsMissing(earlierFile);
    const std::string source = takeOver ? earlierFile : listFile;
    changes.clear();
    if (!ReadOrWarn(source, "The list of changes of earlier runs", [&] { changes = ReadChangeHistory(source); })) {
        changes.clear();
        keepChanges_ = IsRegularOrMissing(listFile);
    }
    const std::string recordFile = BuildRecordFile(htmlPath_);
    if (!IsMissing(recordFile) &&
        !ReadOrWarn(recordFile, "The record of what each page and picture was made from",
                    [&] { builds_ = BuildRecord::FromText(ReadRegularFile(recordFile, kLargestRecord)); }))
        keepBuilds_ = IsRegularOrMissing(recordFile);
    changesSaved_ = changes.size();
    return takeOver ? "Took over the list of changes kept in " + earlierFile + "\n" : "";
}

void SiteMemory::SaveIfDue(const Changes& changes) {
    if (std::chrono::steady_clock::now() - lastSave_ < kSaveInterval) return;
    Checkpoint(changes);
}

void SiteMemory::Checkpoint(const Changes& changes) {
    if (!files_.DryRun() && (changes.size() != changesSaved_ || builds_.Changed())) Save(changes);
}

void SiteMemory::Save(const Changes& changes) {
    if (keepChanges_) files_.Write(ChangeHistoryFile(htmlPath_), ChangeHistoryText(changes, htmlPath_));
    if (keepBuilds_) files_.Write(BuildRecordFile(htmlPath_), builds_.Text());
    changesSaved_ = changes.size();
    lastSave_ = std::chrono::steady_clock::now();
}

}  // namespace kestrum
