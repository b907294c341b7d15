#pragma once

#include <string>
#include <string_view>

#include "platform/RunJournal.h"

namespace kestrum {

// Where a run's files go: each is written whole (WriteFileAtomically) and
// told to the journal. A dry run writes nothing and only tells.
class OutputFiles {
public:
    OutputFiles(RunJournal& journal, bool dryRun) : journal_(journal), dryRun_(dryRun) {}

    // Throws FileError as WriteFileAtomically does.
    void Write(const std::string& path, std::string_view content);
    bool DryRun() const { return dryRun_; }
    RunJournal& Journal() const { return journal_; }

private:
    RunJournal& journal_;
    bool dryRun_;
};

}  // namespace kestrum
