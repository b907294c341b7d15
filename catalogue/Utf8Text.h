#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrum {

// Characters of text that is already UTF-8, as it is inside the program (how
// the bytes of a model file become such text is ModelText's job). The rules
// for names and header lines count characters, not bytes. A character is one valid UTF-8 sequence; a byte
// that starts no valid sequence counts as a character of its own, so a file
// name that is not UTF-8 still splits between its bytes.

// U+FFFD, which stands for a character that cannot be read or shown.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length in bytes of the valid UTF-8 sequence that starts at `pos`, or 0
// when the bytes there form none (stray continuation byte, overlong form,
// surrogate, beyond U+10FFFF, cut off at the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// The code point that starts `text`, whose bytes are then dropped from it. A
// byte that starts no valid sequence reads as U+FFFD and is dropped alone.
char32_t TakeCodePoint(std::string_view& text);

bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 bytes of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t codePoint);

std::size_t CharacterCount(std::string_view text);

// What is left after removing the first (last) `count` characters; empty when
// the text has no more than `count` characters.
std::string_view DropFirstCharacters(std::string_view text, std::size_t count);
std::string_view DropLastCharacters(std::string_view text, std::size_t count);

// The control characters that must never stand raw in a page or a listing
// line: C0 (line ends included) but tab, DEL and C1. A tab is plain white
// space there; the others would end a line or make the text malformed.
bool IsControlCharacter(char32_t code);

// Removes space characters at both ends; tabs and other blanks stay.
std::string_view TrimBlanks(std::string_view text);

// Case-insensitive tests against an ASCII literal. Only ASCII letters are
// folded, so a byte of a multi-byte character never equals a literal's byte.
bool StartsWithIgnoringCase(std::string_view text, std::string_view literal);
bool EndsWithIgnoringCase(std::string_view text, std::string_view literal);
bool EqualsIgnoringCase(std::string_view text, std::string_view literal);
bool ContainsIgnoringCase(std::string_view text, std::string_view literal);

}  // namespace kestrum
