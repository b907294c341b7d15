#pragma once

#include <string>
#include <string_view>

#include "platform/RunChoices.h"
#include "platform/RunJournal.h"

namespace kestrum {

// The one way a run's work reaches the disk: files written whole, the folders
// they need, the temporary files a killed run left, the final flush. Each file
// is told to the journal. A dry run touches nothing and only tells.
class OutputFiles {
public:
    OutputFiles(RunJournal& journal, const RunChoices& choices) : journal_(journal), choices_(choices) {}

    // Throws FileError as WriteFileAtomically does.
    void Write(const std::string& path, std::string_view content);
    // Writes a copy of the regular file `source` at `target` as Write does and
    // gives it the last-modified time `source` had when it was read. Throws
    // FileError naming the file that could not be read or written.
    void Copy(const std::string& source, const std::string& target);
    // Creates the folder that is to hold `path`, and those above it.
    void CreateFolderFor(const std::string& path);
    // A run killed halfway through a write leaves its temporary file behind.
    void RemoveLeftovers(const std::string& folder);
    // What was written into `folder` is to outlast a power cut.
    void Flush(const std::string& folder);

    bool DryRun() const { return choices_.dryRun; }

private:
    RunJournal& journal_;
    const RunChoices& choices_;
};

}  // namespace kestrum
