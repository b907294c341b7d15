/*
 * Cuts a file descriptor's bytes into lines, reading 4096-byte chunks into buffer_, where pos_ and
 * end_ mark the unread part. NextLine scans each chunk for CR or LF and calls FillBuffer when the
 * chunk runs out; atEnd_ stops further reads once read has returned zero.
 */
#include "catalogue/LineReader.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kestrum {

LineReader::LineReader(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw FileError(path_, std::strerror(errno));
}

LineReader::LineReader(int fd, const std::string& path) : path_(path), fd_(fd) {}

LineReader::~LineReader() { ::close(fd_); }

bool LineReader::FillBuffer() {
    if (atEnd_) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            atEnd_ = true;
            return false;
        }
        // A read cut short by a signal is retried; any other failure throws.
        if (errno != EINTR) throw FileError(path_, std::strerror(errno));
    }
}

// A CR may be the last byte of one chunk and its LF the first of the next.
void LineReader::SkipLineFeedAfterCarriageReturn() {
    if (pos_ == end_ && !FillBuffer()) return;
    if (buffer_[pos_] == '\n') ++pos_;
}

bool LineReader::NextLine(std::string& line) {
    line.clear();
    bool readAnything = false;
    for (;;) {
        // With no bytes left, a call after a final line end returns false, so no empty line
        // follows it.
        if (pos_ == end_ && !FillBuffer()) return readAnything;
        readAnything = true;
        const char* start = buffer_ + pos_;
        const char* chunkEnd = buffer_ + end_;
        const char* stop = std::find_if(start, chunkEnd, [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(stop - start);
        // Past kLongestLine bytes the rest of the line is still consumed, only not kept.
        if (line.size() < kLongestLine) line.append(start, std::min(length, kLongestLine - line.size()));
        pos_ += length;
        if (pos_ == end_) continue;
        ++pos_;
        if (*stop == '\r') SkipLineFeedAfterCarriageReturn();
        return true;
    }
}

}  // namespace kestrum
