#pragma once

#include <stdexcept>

namespace kestrum::fuzz {

// A property that every input must keep, broken by the input at hand.
class BrokenInvariant : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws BrokenInvariant with `what`, the property that must hold, unless it does.
inline void Expect(bool holds, const char* what) {
    if (!holds) throw BrokenInvariant(what);
}

}  // namespace kestrum::fuzz
