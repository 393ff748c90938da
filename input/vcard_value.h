#pragma once
// Decoding of one vCard property value for use in a file name.
#include <string>
#include <string_view>

namespace plenquor {

// Decodes a raw property value as read by GetVCardProperty:
//  1. every "=00" is deleted and every "=0A" (either letter case) becomes a
//     blank, so neither a NUL nor a line break reaches a file name;
//  2. when the value contained any "=", it is then taken as quoted-printable
//     (DecodeQuotedPrintable) and the bytes are read as UTF-8. Characters
//     written literally in the value take part as their UTF-8 bytes, so
//     they come out unchanged. Byte sequences that are not valid UTF-8
//     become U+FFFD each.
// A value without "=" is returned unchanged. Never fails.
std::u16string DecodeVCardValue(std::u16string_view value);

} // namespace plenquor
