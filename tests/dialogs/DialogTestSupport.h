#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/Settings.h"

namespace kestrum::test {

// All ten settings filled, each with a value of its own.
inline Settings SampleSettings() {
    Settings settings;
    settings.MpdPath = "/models";
    settings.HtmlPath = "/site";
    settings.PicturePath = "/site/pictures";
    settings.ThumbnailPath = "/site/thumbs";
    settings.ListingPath = "/listing";
    settings.LdviewPath = "/opt/ldview/LDView";
    settings.PictureSet = "Pictures";
    settings.ThumbnailSet = "Thumbs";
    settings.PictureResolution = "640";
    settings.ThumbnailResolution = "40";
    return settings;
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
