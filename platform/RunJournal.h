#pragma once

#include <string>

namespace kestrum {

// What a run tells of its work as it goes, beyond progress: the command line
// lists it with --verbose and --dry-run; the window keeps quiet.
class RunJournal {
public:
    virtual ~RunJournal() = default;
    // A file was written whole.
    virtual void FileWritten(const std::string&) {}
    // A dry run would write this file.
    virtual void FileToWrite(const std::string&) {}
    // LDView is being started with this command line.
    virtual void LdviewStarting(const std::string&) {}
    // A dry run would render the model's pictures ("NEW" or "UPDATE").
    virtual void ModelToRender(const std::string&, const std::string&) {}
};

}  // namespace kestrum
