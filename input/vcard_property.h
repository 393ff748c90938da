#pragma once
// Reading one property of a vCard held as text.
#include <string>
#include <string_view>

namespace plenquor {

// The raw value of the first property called `name` in a vCard text, or an
// empty text when there is none.
//  - Lines end at CR LF, CR or LF.
//  - A property line is a line that does not begin with a blank or a tab and
//    holds a ":". Its key is the part before the first ":", cut at its first
//    ";" (parameters such as CHARSET=UTF-8 are ignored), and is compared with
//    `name` ignoring the case of ASCII letters. A group prefix is part of the
//    key: "item1.FN" does not match "FN".
//  - The value is what follows the first ":". Folded continuation lines (those
//    beginning with a blank or a tab) are appended without their leading
//    blanks and control characters.
//  - When the property is marked quoted-printable (a parameter
//    "ENCODING=QUOTED-PRINTABLE" or "QUOTED-PRINTABLE") and its value ends
//    with a soft line break "=", the next line continues the value: the "="
//    is dropped and the line appended as it stands, a leading blank
//    included. An "END:VCARD" line is never taken as such a continuation.
//  - Blanks and control characters are removed from both ends of the result.
// The value is not decoded; see DecodeVCardValue. Never fails.
std::u16string GetVCardProperty(std::u16string_view text, std::u16string_view name);

} // namespace plenquor
