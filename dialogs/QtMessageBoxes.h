#pragma once

#include "platform/MessageBoxes.h"

class QWidget;

namespace kestrum {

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
