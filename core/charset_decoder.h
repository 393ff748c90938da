#pragma once
// Lenient decoding of the single-byte, UTF-16 and UTF-7 text encodings
// through the C library's iconv.
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

enum class TCharset {
    kWindows1252,  // "ANSI" on this platform
    kAscii,
    kUtf16Le,
    kUtf16Be,
    kUtf7,
};

// Decodes the bytes to UTF-16 and never fails on the content: a Windows-1252
// byte without a character (81, 8D, 8F, 90, 9D) becomes the control character
// of the same value, an unpaired UTF-16 surrogate is kept as it stands, and
// any other undecodable or truncated sequence becomes U+FFFD. Throws Error
// only when the C library lacks the converter.
std::u16string DecodeCharset(std::string_view bytes, TCharset charset);

// Decodes the bytes from the character set of that name (as a web server
// declares it, such as "ISO-8859-1"), every undecodable sequence becoming
// U+FFFD. Nothing when the C library knows no such character set.
std::optional<std::u16string> DecodeNamedCharset(std::string_view bytes, const std::string& name);

} // namespace plenquor
