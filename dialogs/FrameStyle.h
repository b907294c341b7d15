#pragma once

#include <QString>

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

}  // namespace kestrum
