#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrum {

// Opens `path` for reading only when it is a regular file: it is opened
// without blocking, so that a FIFO or device in its place cannot hold the run
// up, and refused. Returns the open file, which the caller closes; throws
// FileError naming the path and the reason ("not a regular file" for a FIFO,
// a device or a folder).
int OpenRegularFile(const std::string& path);

// Up to `length` bytes of the open file `fd` from `offset`; fewer where the
// file ends first. Throws FileError naming `path` and the reason.
std::string ReadFileRange(int fd, std::uint64_t offset, std::size_t length, const std::string& path);

// The whole of a regular file, opened as OpenRegularFile does; one larger than
// `limit` bytes is refused ("larger than N bytes"), unread.
std::string ReadRegularFile(const std::string& path, std::size_t limit);

}  // namespace kestrum
