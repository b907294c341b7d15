#include "catalogue/ModelText.h"

#include "catalogue/Utf8Text.h"

#include <algorithm>
#include <cstdint>

namespace kestrum {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. Its five unassigned
// bytes there (0x81, 0x8D, 0x8F, 0x90, 0x9D) pass through as the control
// characters of the same number, as Windows itself converts them.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
    return byte;
}

}  // namespace

std::string DecodeModelText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) AppendUtf8(text, Windows1252CodePoint(static_cast<unsigned char>(byte)));
    return text;
}

std::string ShownText(std::string_view bytes) {
    // Nearly every value is printable ASCII, which shows as it is.
    const auto isShownAsItIs = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !IsControlCharacter(byte);
    };
    if (std::all_of(bytes.begin(), bytes.end(), isShownAsItIs)) return std::string(bytes);
    const std::string decoded = DecodeModelText(bytes);
    std::string shown;
    shown.reserve(decoded.size());
    for (std::string_view rest = decoded; !rest.empty();) {
        const char32_t code = TakeCodePoint(rest);
        AppendUtf8(shown, IsControlCharacter(code) ? kReplacementCharacter : code);
    }
    return shown;
}

}  // namespace kestrum
