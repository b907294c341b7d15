#pragma once

#include <QWidget>

namespace kestrum {

// Shows a window that may be open already, hidden behind others or never shown, on top and active.
inline void BringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kestrum
