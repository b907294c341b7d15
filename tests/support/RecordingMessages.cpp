#include "tests/support/RecordingMessages.h"

namespace kestrum::test {

void RecordingMessages::Show(const std::string& title, const std::string& text, MessageIcon icon) {
    shown.push_back({title, text, icon});
    if (onShow) onShow();
}

}  // namespace kestrum::test
