/*
 * Records each shown message and asked question instead of opening a box, and answers questions
 * from a queue filled in by the test.
 */
#include "tests/support/RecordingMessages.h"

namespace kestrum::test {

void RecordingMessages::Show(const std::string& title, const std::string& text, MessageIcon icon) {
    shown.push_back({title, text, icon});
    if (onShow) onShow();
}

Answer RecordingMessages::Ask(const std::string& title, const std::string& text) {
    asked.push_back(title + ": " + text);
    // An empty queue gives No, so an unplanned question never says yes.
    if (answers.empty()) return Answer::No;
    const Answer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

}  // namespace kestrum::test
