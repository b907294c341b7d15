#pragma once

#include <chrono>
#include <string>

#include "catalogue/BuildRecord.h"
#include "catalogue/LDrawModel.h"
#include "platform/MessageBoxes.h"
#include "platform/OutputFiles.h"

namespace kestrum {

// What Kestrum keeps of a site in its state folder, for every run on it,
// whoever runs it: the change list behind the history page and the build
// record. Read once at the start of a run; written as the run goes (every
// few seconds at the most), at its end, and when it is stopped, so that what
// was done is not forgotten.
class SiteMemory {
public:
    // The memory of the site in `htmlPath`; messages go out under `title`.
    SiteMemory(std::string htmlPath, OutputFiles& files, MessageBoxes& messages, std::string title);

    // Reads the change list into `changes` and the build record. One that
    // cannot be read, or is no regular file, is named in a message and starts
    // anew; one that is no regular file is then neither read nor written.
    // When the site keeps no change list yet, the one earlier versions kept
    // for it in `earlierFolder` is taken over. Returns a note of that for the
    // log, or nothing.
    std::string Recall(Changes& changes, const std::string& earlierFolder);

    BuildRecord& Builds() { return builds_; }

    // Writes what changed since the last write, if that was a while ago.
    void SaveIfDue(const Changes& changes);
    // Writes what changed since the last write, at the end of a stage.
    void Checkpoint(const Changes& changes);
    // Writes the change list and the build record. Throws FileError. A dry
    // run tells only this last write of the run, not the ones before.
    void Save(const Changes& changes);

private:
    template <class Read>
    bool ReadOrWarn(const std::string& file, const char* what, Read&& read);

    std::string htmlPath_;
    OutputFiles& files_;
    MessageBoxes& messages_;
    std::string title_;
    BuildRecord builds_;
    bool keepChanges_ = true;
    bool keepBuilds_ = true;
    std::size_t changesSaved_ = 0;
    std::chrono::steady_clock::time_point lastSave_ = std::chrono::steady_clock::now();
};

}  // namespace kestrum
