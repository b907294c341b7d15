#pragma once

#include <string>
#include <string_view>

namespace kestrum {

// What LDView's output tells beyond its exit status, which is 0 however the
// picture came out: that it found no LDraw parts library (it still writes a
// picture, all black), or that it could not find some parts and left them out
// of the picture. kestrum-snapshot says the same in words of its own. Read
// line by line as the output comes; a line is looked at only as far as its
// first kLongestLine bytes.
class LdviewSayings {
public:
    static constexpr std::size_t kLongestLine = 4096;

    void Read(std::string_view chunk);
    // Reads the last line, should the output end without a line end.
    void Finish();

    bool FoundNoLibrary() const { return noLibrary_; }
    bool MissedParts() const { return missedParts_; }

private:
    void ReadLine(std::string_view line);

    std::string line_;
    bool noLibrary_ = false;
    bool missedParts_ = false;
};

}  // namespace kestrum
