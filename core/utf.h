#pragma once
// Conversions between the program's UTF-16 text and UTF-8 bytes.
#include <string>
#include <string_view>

namespace plenquor {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// UTF-16 to UTF-8. A surrogate pair becomes one four-byte sequence; an
// unpaired surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string ToUtf8(std::u16string_view text);

// The number of bytes ToUtf8 writes for the text, without writing them.
size_t Utf8Length(std::u16string_view text);

// UTF-8 to UTF-16, lenient: every invalid or truncated sequence becomes
// U+FFFD. Use a strict decoder where invalid input must be reported.
std::u16string FromUtf8(std::string_view bytes);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

} // namespace plenquor
