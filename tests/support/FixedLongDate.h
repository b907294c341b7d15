#pragma once

#include <string>

#include "platform/LongDate.h"

namespace kestrum::test {

// A long date that never changes, so whole pages can be compared.
class FixedLongDate : public LongDate {
public:
    explicit FixedLongDate(std::string text = "Tuesday, 8 December 2026");
    std::string Today() override;

private:
    std::string text_;
};

}  // namespace kestrum::test
