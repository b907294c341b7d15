/*
 * Tests the UTF-8 helpers. CharacterCount counts a valid sequence as one character and each byte
 * of an invalid one alone, and the drop functions remove whole characters from either end by that
 * count. Trimming takes only ASCII spaces, and the prefix and substring tests ignore ASCII case
 * alone.
 */
#include "catalogue/Characters.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// "é" is two bytes in UTF-8, "€" three, "😀" four.
TEST(Characters, CountsUtf8SequencesAsOneCharacterEach) {
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("abc"), 3u);
    EXPECT_EQ(CharacterCount("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 3u);
}

TEST(Characters, CountsEachByteOfAnInvalidSequenceAlone) {
    EXPECT_EQ(CharacterCount("Caf\xE9"), 4u);          // Latin-1 é
    EXPECT_EQ(CharacterCount("\xC0\xAF"), 2u);         // overlong "/"
    EXPECT_EQ(CharacterCount("\xED\xA0\x80"), 3u);     // surrogate
    EXPECT_EQ(CharacterCount("\xF4\x90\x80\x80"), 4u); // beyond U+10FFFF
    EXPECT_EQ(CharacterCount("a\xE2\x82"), 3u);        // cut off at the end
}

TEST(Characters, DropsWholeCharactersFromEitherEnd) {
    EXPECT_EQ(DropFirstCharacters("\xC3\xA9t\xC3\xA9", 1), "t\xC3\xA9");
    EXPECT_EQ(DropLastCharacters("\xC3\xA9t\xC3\xA9", 1), "\xC3\xA9t");
    // "Caf\xE9.mpd" is eight bytes and, with the lone byte counting as one, eight characters.
    // Dropping four removes ".mpd" and keeps that byte.
    EXPECT_EQ(DropLastCharacters("Caf\xE9.mpd", 4), "Caf\xE9");
}

TEST(Characters, DroppingMoreCharactersThanThereAreLeavesNothing) {
    EXPECT_EQ(DropFirstCharacters("ab", 2), "");
    EXPECT_EQ(DropFirstCharacters("ab", 10), "");
    // Asking for four from a three-character text leaves nothing rather than failing.
    EXPECT_EQ(DropLastCharacters("mpd", 4), "");
    EXPECT_EQ(DropLastCharacters("", 4), "");
}

TEST(Characters, TrimsSpacesOnlyAtBothEnds) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(TrimBlanks("   "), "");
    // Only the space character is trimmed; tabs stay.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks(" \xC2\xA0x\xC2\xA0 "), "\xC2\xA0x\xC2\xA0");  // no-break spaces stay
}

TEST(Characters, PrefixTestIgnoresAsciiCase) {
    EXPECT_TRUE(StartsWithIgnoringCase("0 file main.ldr", "0 FILE"));
    EXPECT_TRUE(StartsWithIgnoringCase("0 AuThOr:", "0 AUTHOR:"));
    EXPECT_FALSE(StartsWithIgnoringCase("0 FIL", "0 FILE"));
    // Two spaces do not match one; only letters compare without case.
    EXPECT_FALSE(StartsWithIgnoringCase("0  FILE", "0 FILE"));
}

TEST(Characters, WordTestFindsTheWordAnywhereInAnyCase) {
    EXPECT_TRUE(ContainsIgnoringCase("0 // see peeRON: x", "PEERON"));
    EXPECT_TRUE(ContainsIgnoringCase("PEERON", "PEERON"));
    // A space inside the word breaks the match.
    EXPECT_FALSE(ContainsIgnoringCase("0 Peero n", "PEERON"));
}

}  // namespace
}  // namespace kestrum
