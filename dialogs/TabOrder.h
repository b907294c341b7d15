#pragma once

#include <QWidget>
#include <vector>

namespace kestrum {

// Tab moves through `widgets` in the order given.
inline void SetTabOrderChain(const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace kestrum
