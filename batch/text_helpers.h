#pragma once
// Small operations on UTF-16 text shared by the file naming and the vCard
// readers. Letter case is compared for ASCII letters only.
#include <string>
#include <string_view>

namespace plenquor {

// True when a and b are equal, ignoring the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// True when text begins with prefix, ignoring the case of ASCII letters.
bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix);

// Replaces every occurrence of keyword (ASCII letter case ignored) by
// replacement in one left-to-right pass: inserted text is never rescanned,
// so a keyword inside the replacement stays as written. An empty keyword
// leaves the text unchanged.
std::u16string ReplaceEveryIgnoringAsciiCase(std::u16string_view text, std::u16string_view keyword,
                                             std::u16string_view replacement);

} // namespace plenquor
