#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// Whether a title says nothing of the set: repository files give their first
// sub-file, the main model, a title such as "Main Model" and keep the set's
// number and name in the file name. Compared without regard to case, after
// trimming blanks and dropping one trailing ".ldr", ".dat" or ".mpd".
bool IsPlaceholderTitle(std::string_view title);

// The title a model goes by: the one its header gives, or, where that is empty
// or a placeholder, its key (the file name without its extension).
std::string ModelTitle(std::string headerTitle, const std::string& key);

}  // namespace kestrum
