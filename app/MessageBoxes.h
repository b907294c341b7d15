#pragma once

#include <string>

class QWidget;

namespace kestrum {

enum class MessageIcon { None, Stop, Warning };

// Every message the program shows goes through here, so tests can read the
// title, text and icon without a modal loop.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the message and returns once the user has confirmed it.
    virtual void Show(const std::string& title, const std::string& text, MessageIcon icon) = 0;
};

// Modal message boxes with a single OK button, over `parent`.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const std::string& title, const std::string& text, MessageIcon icon) override;

private:
    QWidget* parent_;
};

}  // namespace kestrum
