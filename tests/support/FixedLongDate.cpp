/*
 * Gives back the same date text every time it is asked.
 */
#include "tests/support/FixedLongDate.h"

namespace kestrum::test {

FixedLongDate::FixedLongDate(std::string text) : text_(std::move(text)) {}

std::string FixedLongDate::Today() { return text_; }

}  // namespace kestrum::test
