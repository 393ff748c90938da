#pragma once
// Cleaning of an expanded template into a usable file name.
#include <cstddef>
#include <string>
#include <string_view>

namespace plenquor {

// The longest file name, in UTF-16 code units, before the extension.
inline constexpr std::size_t kMaxFileNameLength = 200;

// The name given when nothing usable remains.
inline constexpr std::u16string_view kEmptyFileNameSubstitute = u"NoName";

// Turns any text into a file name without folder or extension:
//  - each of the sixteen characters " * + , / : ; < = > ? [ \ ] ^ | becomes a
//    blank; everything else (accents, other punctuation, control characters
//    such as a line break) is kept;
//  - each pair of blanks becomes one blank, in a single pass, so a run of n
//    blanks becomes ceil(n / 2);
//  - characters of code 32 or less are removed from both ends;
//  - at most kMaxFileNameLength code units are kept (a blank left at the cut
//    stays), without splitting a surrogate pair: when the cut would fall
//    inside one, the pair is dropped whole;
//  - an empty result becomes "NoName".
// Never fails; the result is never empty.
std::u16string SanitizeFileName(std::u16string_view text);

} // namespace plenquor
