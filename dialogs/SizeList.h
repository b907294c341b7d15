#pragma once

#include <QComboBox>
#include <string>

namespace kestrum {

// A drop-down list of the six image sizes LDView is asked for; each entry
// carries its width, which is the value the settings keep.
class SizeList : public QComboBox {
    Q_OBJECT

public:
    SizeList(int defaultIndex, QWidget* parent = nullptr);

    // Selects the entry whose width is `stored`. An empty value, one that is
    // not a number, or a width the list does not offer selects the default
    // entry, so that there is always a size to save.
    void SelectStored(const std::string& stored);

    // The selected entry's width as decimal text.
    std::string SelectedWidthText() const;

private:
    int defaultIndex_;
};

}  // namespace kestrum
