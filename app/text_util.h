#pragma once
// Small text helpers shared by the settings store and the translation lookup.
#include <string>
#include <string_view>

namespace plenquor {

// Simple case folding for comparisons without regard to case: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic capitals become small letters;
// every other unit is returned unchanged.
char16_t FoldCase(char16_t unit);
std::u16string FoldCase(std::u16string_view text);

// True when both texts are equal without regard to case (see FoldCase).
bool SameText(std::u16string_view a, std::u16string_view b);

// Decodes UTF-8 bytes, skipping a leading byte-order mark. Invalid sequences
// become U+FFFD, so a bad byte spoils only its own character.
std::u16string DecodeUtf8Text(std::string_view bytes);

// Decodes a text file the way the platform's string list loads one without a
// named encoding: a UTF-8 or UTF-16 (LE or BE) byte-order mark selects that
// encoding; without one the bytes are UTF-8 when they are valid UTF-8 and
// otherwise Windows-1252, the ANSI code page of the systems such files come
// from. Never fails: an odd final byte of UTF-16 becomes U+FFFD.
std::u16string DecodeTextFile(std::string_view bytes);

} // namespace plenquor
