#pragma once
// Cleaning of an expanded template into a usable file name.
#include <cstddef>
#include <string>
#include <string_view>

#include "batch/unique_file_name.h"

namespace plenquor {

// The longest file name, in UTF-16 code units, before the extension.
inline constexpr std::size_t kMaxFileNameLength = 200;

// The longest name, in bytes of UTF-8, before the extension: a file name on
// this system holds at most 255 bytes, and the longest picture extension
// (".jpeg") and the largest counter of UniqueFileName must still fit.
inline constexpr std::size_t kMaxFileNameBytes =
    255 - std::string_view(".jpeg").size() - LongestCounterSuffixLength();

// The name given when nothing usable remains.
inline constexpr std::u16string_view kEmptyFileNameSubstitute = u"NoName";

// Turns any text into a file name without folder or extension:
//  - the controls of writing direction (U+202A to U+202E, U+2066 to U+2069),
//    U+FEFF and the zero width space U+200B are left out, so a name cannot
//    show another extension than it has (misleading_controls.h);
//  - each of the sixteen characters " * + , / : ; < = > ? [ \ ] ^ | and each
//    control character (U+0000 to U+001F, U+007F to U+009F) and the line and
//    paragraph separators U+2028 and U+2029 become a blank: a NUL would cut
//    the path short and a line break has no place in a name;
//  - each pair of blanks becomes one blank, in a single pass, so a run of n
//    blanks becomes ceil(n / 2);
//  - characters of code 32 or less are removed from both ends;
//  - at most kMaxFileNameLength code units are kept, and then at most
//    kMaxFileNameBytes bytes of UTF-8 (a lone surrogate counts as the three
//    bytes of U+FFFD that stand for it on disk). A cut never splits a
//    character: a surrogate pair at the cut is dropped whole. A blank left
//    at a cut stays;
//  - an empty result becomes "NoName";
//  - a leading "." becomes "_": a name is never a hidden file.
// Never fails; the result is never empty.
std::u16string SanitizeFileName(std::u16string_view text);

} // namespace plenquor
