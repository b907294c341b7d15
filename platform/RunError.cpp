#include "platform/RunError.h"

namespace kestrum {

std::string FailureText(const std::string& stage, const RunError& error) {
    // A failure about no file in particular, such as a setting left empty, names none.
    const std::string& subject = error.Subject();
    return stage + " failed.\n\n" + (subject.empty() ? "" : subject + "\n") + error.Reason();
}

}  // namespace kestrum
