#pragma once

#include <string>
#include <string_view>

namespace kestrum::snapshot {

// The form in which sub-file and part names are compared: lower case, "/" between folders,
// without surrounding blanks.
std::string NormaliseReference(std::string_view name);

}  // namespace kestrum::snapshot
