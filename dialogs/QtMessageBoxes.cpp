#include "dialogs/QtMessageBoxes.h"

#include <QMessageBox>

namespace kestrum {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Stop: return QMessageBox::Critical;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageBoxes::Show(const std::string& title, const std::string& text, MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

}  // namespace kestrum
