#pragma once

#include "platform/LongDate.h"

namespace kestrum {

// Today's date in the system locale's long format ("Tuesday, 8 December 2026").
class QtLongDate : public LongDate {
public:
    std::string Today() override;
};

}  // namespace kestrum
