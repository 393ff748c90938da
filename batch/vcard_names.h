#pragma once
// The name fields of a vCard item, as used by the file-name keywords.
#include <string>
#include <string_view>

namespace plenquor {

struct TVCardNames {
    std::u16string full;    // FN, or the first, middle and last names joined
    std::u16string first;   // second field of N
    std::u16string middle;  // third field of N
    std::u16string last;    // first field of N
};

// Reads the names of a vCard text. Every value is decoded with
// DecodeVCardValue and then UnescapeVCardText; N is split at every ";" that
// is not escaped before decoding, so an encoded "=3B" and an escaped "\;"
// stay inside their field. Missing properties or fields give empty
// names. When FN is empty, full is the first, middle and last names joined
// by single blanks, without outer blanks for missing parts. Never fails.
TVCardNames GetVCardNames(std::u16string_view text);

} // namespace plenquor
