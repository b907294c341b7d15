/*
 * Fills a combo box from kImageSizes, one "width x height" entry per size with the width as item
 * data, and maps stored width text to an entry and back.
 */
#include "dialogs/SizeList.h"

#include "render/ImageSizes.h"

namespace kestrum {

SizeList::SizeList(int defaultIndex, QWidget* parent) : QComboBox(parent), defaultIndex_(defaultIndex) {
    for (const PixelSize& size : kImageSizes)
        addItem(QStringLiteral("%1 x %2").arg(size.width).arg(size.height), size.width);
}

void SizeList::SelectStored(const std::string& stored) {
    bool isNumber = false;
    const int width = QString::fromStdString(stored).trimmed().toInt(&isNumber);
    // The text is trimmed, so " 320 " matches width 320 if the list offers it; -1 sends the
    // selection to the default.
    const int index = isNumber ? findData(width) : -1;
    setCurrentIndex(index >= 0 ? index : defaultIndex_);
}

std::string SizeList::SelectedWidthText() const { return std::to_string(currentData().toInt()); }

}  // namespace kestrum
