#pragma once

#include "platform/MessageBoxes.h"

class QWidget;

namespace kestrum {

// Modal message boxes over `parent`: a single OK button, or Yes, No and Cancel for a question.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Show(const std::string& title, const std::string& text, MessageIcon icon) override;
    Answer Ask(const std::string& title, const std::string& text) override;

private:
    QWidget* parent_;
};

}  // namespace kestrum
