#include "dialogs/SizeList.h"

#include <array>

namespace kestrum {

namespace {

struct SizeEntry {
    const char* text;
    int width;
};

constexpr std::array<SizeEntry, 6> kSizes{{
    {"40 x 30", 40},
    {"80 x 60", 80},
    {"160 x 120", 160},
    {"320 x 240", 320},
    {"640 x 480", 640},
    {"1280 x 960", 1280},
}};

}  // namespace

SizeList::SizeList(int defaultIndex, QWidget* parent)
    : QComboBox(parent), defaultIndex_(defaultIndex) {
    for (const SizeEntry& size : kSizes) addItem(size.text, size.width);
}

void SizeList::SelectStored(const std::string& stored) {
    bool isNumber = false;
    const int width = QString::fromStdString(stored).trimmed().toInt(&isNumber);
    const int index = isNumber ? findData(width) : -1;
    setCurrentIndex(index >= 0 ? index : defaultIndex_);
}

std::string SizeList::SelectedWidthText() const {
    return std::to_string(currentData().toInt());
}

}  // namespace kestrum
