#pragma once

#include <ostream>
#include <string>

#include "console/TerminalProgress.h"
#include "platform/RunJournal.h"

namespace kestrum {

// What a run from the command line tells of its work. A dry run lists on
// standard output, one to a line, each file it would write and each model it
// would render ("render <model> (NEW)"). With --verbose, standard error tells
// each file as it is written and each LDView command line as it starts.
class TerminalJournal : public RunJournal {
public:
    TerminalJournal(std::ostream& out, std::ostream& err, bool verbose, TerminalProgress& progress);

    void FileWritten(const std::string& path) override;
    void FileToWrite(const std::string& path) override;
    void LdviewStarting(const std::string& commandLine) override;
    void ModelToRender(const std::string& model, const std::string& status) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    bool verbose_;
    TerminalProgress& progress_;
};

}  // namespace kestrum
