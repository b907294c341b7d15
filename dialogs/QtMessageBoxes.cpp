/*
 * Turns the platform's message-box requests into modal Qt boxes over the stored parent. Show maps
 * the MessageIcon to a Qt icon and waits for OK. Ask offers Yes, No and Cancel, with Yes as the
 * default, and maps the button pressed back to an Answer.
 */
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
    // None, and any value the switch does not list, gets no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageBoxes::Show(const std::string& title, const std::string& text, MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

Answer QtMessageBoxes::Ask(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Any result other than Yes or No counts as Cancel.
        default: return Answer::Cancel;
    }
}

}  // namespace kestrum
