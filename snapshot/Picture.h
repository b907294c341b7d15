#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "snapshot/ColourTable.h"
#include "snapshot/LargeBuffer.h"

namespace kestrum::snapshot {

// A picture as it is written: red, green and blue of 8 bits for each pixel, row by row from the
// top. The program draws nothing else, and needs no image library of Qt's to do so, which keeps
// its start short.
class Picture {
public:
    Picture(int width, int height)
        : width_(width),
          height_(height),
          bytes_(3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Row(int y) { return bytes_.data() + RowStart(y); }
    const std::uint8_t* Row(int y) const { return bytes_.data() + RowStart(y); }
    Rgb At(int x, int y) const {
        const std::uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(x);
        return {p[0], p[1], p[2]};
    }

    friend bool operator==(const Picture& p, const Picture& q) {
        return p.width_ == q.width_ && p.height_ == q.height_ &&
               std::memcmp(p.bytes_.data(), q.bytes_.data(), p.bytes_.size()) == 0;
    }

private:
    std::size_t RowStart(int y) const { return 3 * static_cast<std::size_t>(width_) * static_cast<std::size_t>(y); }

    int width_;
    int height_;
    LargeBuffer<std::uint8_t> bytes_;
};

}  // namespace kestrum::snapshot
