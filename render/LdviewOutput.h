#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace kestrum {

// What one LDView run prints, on its way into the log as it comes. An LDView
// that prints without end must not fill the disk or the memory: past the
// first kLogLimit bytes the output is counted, not kept, and one line at its
// end says how much was left out.
class LdviewOutput {
public:
    static constexpr std::size_t kLogLimit = std::size_t{1} << 20;

    explicit LdviewOutput(std::ostream& log) : log_(log) {}

    void Append(std::string_view chunk);
    // Ends the output on a line of its own, then says how much was left out.
    void Finish();

private:
    std::ostream& log_;
    std::size_t kept_ = 0;
    std::uint64_t leftOut_ = 0;
    bool endsLine_ = true;
};

}  // namespace kestrum
