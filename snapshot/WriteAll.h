#pragma once

#include <span>
#include <string_view>

namespace kestrum::snapshot {

// Writes all of `bytes` to an open file, however many writes it takes and whatever signals come
// between them; false on a failure, with errno set.
bool WriteAll(int fd, std::string_view bytes);
// The same for pieces that lie apart in memory, written one after another as if joined, in as few
// calls as the system takes: a part kept between runs is written from where its mesh lies.
bool WriteAll(int fd, std::span<const std::string_view> pieces);

}  // namespace kestrum::snapshot
