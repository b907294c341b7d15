#pragma once

#include <fstream>
#include <ostream>
#include <string>

namespace kestrum {

// LDView's output of one run, headed by each command line, written afresh by
// every run that renders. A log that cannot be written leaves the run without
// one; nothing else depends on it.
class LdviewLog {
public:
    explicit LdviewLog(const std::string& path);
    std::ostream& Stream() { return file_; }
    // Where to read it, or nothing when it could not be written.
    std::string Place() const { return file_.good() ? path_ : std::string(); }

private:
    std::string path_;
    std::ofstream file_;
};

}  // namespace kestrum
