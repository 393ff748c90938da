#pragma once
// Quoted-printable decoding (RFC 2045, section 6.7) for vCard values.
#include <string>
#include <string_view>

namespace plenquor {

// Decodes quoted-printable bytes:
//  - "=" followed by two hexadecimal digits (either letter case) is that byte;
//  - "=" followed by a line break (CR LF, LF or CR) or standing at the very
//    end is a soft line break and is dropped;
//  - any other "=" is not an escape and is kept as written, with what
//    follows it;
//  - every other byte is copied as it stands.
// Never fails: broken input decodes as far as it makes sense.
std::string DecodeQuotedPrintable(std::string_view encoded);

} // namespace plenquor
