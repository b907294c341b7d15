#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/Settings.h"

namespace kestrum::test {

// All ten settings filled, each with a value of its own.
inline Settings SampleSettings() {
    return {.MpdPath = "/models", .HtmlPath = "/site", .PicturePath = "/site/pictures",
            .ThumbnailPath = "/site/thumbs", .ListingPath = "/listing", .LdviewPath = "/opt/ldview/LDView",
            .PictureSet = "Pictures", .ThumbnailSet = "Thumbs", .PictureResolution = "640",
            .ThumbnailResolution = "40"};
}

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The named control of a window; a test cannot go on without it.
template <typename Control>
Control& Child(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control) qFatal("no control named %s", name);
    return *control;
}

inline void Click(const QWidget& window, const char* button) {
    QTest::mouseClick(&Child<QPushButton>(window, button), Qt::LeftButton);
}

// Makes the window the active one, as a user's click would, so keys reach it.
inline bool Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The object names of the controls Tab visits, starting at `first`.
inline QStringList TabVisits(QWidget& first, int count) {
    first.setFocus(Qt::TabFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    return visited;
}

}  // namespace kestrum::test
