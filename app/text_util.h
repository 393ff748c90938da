#pragma once
// Letter case beyond ASCII, as the settings store and the translation lookup
// compare section, key and file names.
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

} // namespace plenquor
