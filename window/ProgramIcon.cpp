#include "window/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace kestrum {

// Drawn here at the sizes window frames, task switchers and docks ask for, rather than left to
// Qt's SVG plugin: a program that links the SVG library depends on it in its package, so the
// icon cannot go missing on a machine where the plugin was never installed.
QIcon ProgramIcon() {
    QSvgRenderer renderer(QStringLiteral(":/kestrum/kestrum.svg"));
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace kestrum
