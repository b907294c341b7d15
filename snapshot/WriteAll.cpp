/*
 * Writes a list of byte pieces to a file descriptor in full. The pieces are gathered into iovecs
 * for writev, and writing goes on from wherever a short write stopped. The result is true only
 * when every byte went out.
 */
#include "snapshot/WriteAll.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <vector>

namespace kestrum::snapshot {

bool WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, std::span<const std::string_view>(&bytes, 1)); }

bool WriteAll(int fd, std::span<const std::string_view> pieces) {
    std::vector<iovec> rest;
    for (const std::string_view piece : pieces)
        if (!piece.empty()) rest.push_back({const_cast<char*>(piece.data()), piece.size()});
    std::size_t first = 0;
    while (first < rest.size()) {
        // A single writev call takes at most IOV_MAX entries; the rest go in later calls.
        const int count = static_cast<int>(std::min<std::size_t>(rest.size() - first, IOV_MAX));
        const ssize_t written = ::writev(fd, rest.data() + first, count);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes while bytes remain counts as failure, so the loop cannot spin for
        // ever.
        if (written <= 0) return false;
        // A write may stop anywhere, within a piece too: go on from there.
        auto left = static_cast<std::size_t>(written);
        while (first < rest.size() && left >= rest[first].iov_len) left -= rest[first++].iov_len;
        if (first < rest.size()) {
            rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + left;
            rest[first].iov_len -= left;
        }
    }
    return true;
}

}  // namespace kestrum::snapshot
