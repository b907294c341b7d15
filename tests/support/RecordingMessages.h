#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"

namespace kestrum::test {

struct ShownMessage {
    std::string title;
    std::string text;
    MessageIcon icon;
};

// Keeps the messages instead of showing them; `onShow` runs while one is "open".
class RecordingMessages : public MessageBoxes {
public:
    void Show(const std::string& title, const std::string& text, MessageIcon icon) override;
    // Records the question and gives the next of `answers`, else No.
    Answer Ask(const std::string& title, const std::string& text) override;

    std::vector<ShownMessage> shown;
    std::vector<std::string> asked;
    std::vector<Answer> answers;
    std::function<void()> onShow;
};

}  // namespace kestrum::test
