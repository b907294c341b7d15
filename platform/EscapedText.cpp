/*
 * Escapes backslash, tab, line feed and carriage return with a backslash, so a value fits on one
 * tab-separated line. UnescapedText undoes the escaping and gives back the text.
 */
#include "platform/EscapedText.h"

namespace kestrum {

std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> UnescapedText(std::string_view escaped) {
    // With no backslash there is nothing to undo, so the text is copied unchanged.
    if (escaped.find('\\') == std::string_view::npos) return std::string(escaped);
    std::string plain;
    plain.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            plain += escaped[i];
            continue;
        }
        // A backslash as the last byte escapes nothing and is refused.
        if (++i == escaped.size()) return std::nullopt;
        switch (escaped[i]) {
            case '\\': plain += '\\'; break;
            case 't': plain += '\t'; break;
            case 'n': plain += '\n'; break;
            case 'r': plain += '\r'; break;
            // Any other escape, such as "\x", is refused.
            default: return std::nullopt;
        }
    }
    return plain;
}

}  // namespace kestrum
