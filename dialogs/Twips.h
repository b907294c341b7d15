#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

namespace kestrum {

// The dialogs are laid out in twips, 15 to a pixel at 96 dots per inch.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

inline QSize TwipsSize(int width, int height) { return {TwipsToPixels(width), TwipsToPixels(height)}; }

// Places a control inside its parent, left and top first, all in twips.
inline void PlaceInTwips(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace kestrum
