#include "render/LdviewOutput.h"

#include <algorithm>

namespace kestrum {

void LdviewOutput::Append(std::string_view chunk) {
    // kLogLimit - kept_ is the room left; once kept_ reaches the limit, every later chunk only
    // adds to leftOut_.
    const std::size_t kept = std::min(chunk.size(), kLogLimit - kept_);
    if (kept > 0) {
        log_.write(chunk.data(), static_cast<std::streamsize>(kept));
        // Finish adds a line end only when the last byte kept was not one.
        endsLine_ = chunk[kept - 1] == '\n';
        kept_ += kept;
    }
    leftOut_ += chunk.size() - kept;
}

void LdviewOutput::Finish() {
    if (!endsLine_) log_ << '\n';
    if (leftOut_ > 0) log_ << "(" << leftOut_ << " more bytes of LDView's output were left out)\n";
    log_.flush();
}

}  // namespace kestrum
