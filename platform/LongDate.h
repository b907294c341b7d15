#pragma once

#include <string>

namespace kestrum {

// Today's date in the long form of the user's locale, as UTF-8.
class LongDate {
public:
    virtual ~LongDate() = default;
    virtual std::string Today() = 0;
};

}  // namespace kestrum
