#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace kestrum {

// LDView's output of one run, headed by each command line, written afresh by
// every run that renders (and by one that has something else to note). A log
// that cannot be written leaves the run without one, which is said once;
// nothing else depends on it. A FIFO, device or folder in its place is left
// alone, never waited on.
class LdviewLog {
public:
    explicit LdviewLog(const std::string& path);
    ~LdviewLog();
    LdviewLog(const LdviewLog&) = delete;
    LdviewLog& operator=(const LdviewLog&) = delete;

    std::ostream& Stream() { return stream_; }
    // Where to read it, or nothing when it could not be written.
    std::string Place() const;
    // Why it could not be opened, or nothing.
    const std::string& Failure() const { return failure_; }

private:
    std::string path_;
    std::string failure_;
    std::unique_ptr<std::streambuf> buffer_;
    std::ostream stream_{nullptr};
};

}  // namespace kestrum
