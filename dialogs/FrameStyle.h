#pragma once

#include <QGroupBox>
#include <QString>

#include "dialogs/Twips.h"

namespace kestrum {

// The layouts put a frame's caption on its top border line, with the controls
// just below. Styles that stack the caption above the border would push the
// border into the controls, so the frames are drawn in the classic way.
inline QString FrameStyleSheet() {
    return QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 7px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 6px; padding: 0px 2px; }");
}

// The LDView and Site Options dialogs stack their frames one under another,
// the `index`th from the top, each as wide as the dialog allows.
inline QGroupBox* AddStackedFrame(QWidget& dialog, const QString& caption, int index) {
    auto* frame = new QGroupBox(caption, &dialog);
    PlaceInTwips(*frame, 120, 120 + index * 720, 5415, 615);
    return frame;
}

}  // namespace kestrum
