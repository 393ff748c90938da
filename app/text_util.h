#pragma once
// Letter case beyond ASCII, as the settings store and the translation lookup
// compare section, key and file names.
#include <string>
#include <string_view>

namespace plenquor {

// Simple case folding for comparisons without regard to case, one unit for
// one as Unicode folds them, for the units of Basic Latin, Latin-1, Latin
// Extended-A (U+0000 to U+017F), Greek and Coptic (U+0370 to U+03FF) and
// Cyrillic (U+0400 to U+04FF): capitals become small letters, and a few
// small letters their usual form (long s to s, final sigma to sigma, the
// micro sign to mu). Every other unit is returned unchanged, and so is
// U+0130, capital I with dot (see text_util.cpp).
char16_t FoldCase(char16_t unit);
std::u16string FoldCase(std::u16string_view text);

// True when both texts are equal without regard to case (see FoldCase).
bool SameText(std::u16string_view a, std::u16string_view b);

} // namespace plenquor
