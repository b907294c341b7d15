#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrum {

// The bytes of one page, built line by line; every line ends with CR LF.
class PageText {
public:
    // Room for the expected size up front spares the copies of a growing buffer.
    explicit PageText(std::size_t expectedBytes = 0) { bytes_.reserve(expectedBytes); }

    // One line made of the given pieces, joined without separators.
    void Line(std::initializer_list<std::string_view> pieces) {
        for (const std::string_view piece : pieces) bytes_.append(piece);
        bytes_.append("\r\n");
    }

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace kestrum
