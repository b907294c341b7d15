#pragma once

#include <cstddef>
#include <string>

namespace kestrum {

// Reads a file one line at a time, a small chunk at a time, so that reading the
// first lines of a large file costs no more than reading a small one.
// LF, CR LF and a lone CR each end a line; the line-end characters are not part
// of the line. A file that ends without a line end still ends its last line.
class LineReader {
public:
    // Throws FileError naming `path` when the file cannot be opened.
    explicit LineReader(const std::string& path);
    // Reads from `fd`, a file already opened for reading as `path`, and closes it in the end.
    LineReader(int fd, const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line's bytes, unchanged; false at the end of the file. Throws
    // FileError when the file cannot be read. A line longer than kLongestLine
    // keeps only its first kLongestLine bytes, so that a file without line
    // ends (a binary one, say) cannot exhaust memory.
    bool NextLine(std::string& line);

    static constexpr std::size_t kLongestLine = std::size_t{1} << 20;

private:
    bool FillBuffer();
    void SkipLineFeedAfterCarriageReturn();

    std::string path_;
    int fd_;
    char buffer_[4096];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace kestrum
