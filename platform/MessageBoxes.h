#pragma once

#include <string>

namespace kestrum {

enum class MessageIcon { None, Stop, Warning };

// The buttons of a question.
enum class Answer { Yes, No, Cancel };

// Every message the program shows goes through here, so tests can read the
// title, text and icon without a modal loop.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the message and returns once the user has confirmed it.
    virtual void Show(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    // The message that ends a completed run. A window shows it as any other,
    // without an icon; a terminal prints it as the run's result.
    virtual void ShowClosingMessage(const std::string& title, const std::string& text) {
        Show(title, text, MessageIcon::None);
    }
    // Asks a question with the buttons Yes, No and Cancel and returns the one
    // pressed. Only dialogs ask; where nobody could answer, the answer is No.
    virtual Answer Ask(const std::string&, const std::string&) { return Answer::No; }
};

}  // namespace kestrum
