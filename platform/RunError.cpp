#include "platform/RunError.h"

namespace kestrum {

std::string FailureText(const std::string& stage, const RunError& error) {
    // Only a setting left empty, such as the LDView path, gives an empty subject.
    const std::string& subject = error.Subject();
    return stage + " failed.\n\n" + (subject.empty() ? "(no path is set)" : subject) + "\n" + error.Reason();
}

}  // namespace kestrum
