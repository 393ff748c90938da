#pragma once
// Small operations on text that every part of the program shares:
// - blanks as the program counts them everywhere: every code unit of 32 or
//   less (spaces and control characters); a no-break space is not one;
// - letter case of ASCII letters only (names, codes, keywords, extensions);
// - hexadecimal digits and decimal numbers as UTF-16 text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace plenquor {

// ---- Blanks ----

constexpr bool IsBlank(char16_t c) { return c <= 0x20; }

constexpr std::u16string_view TrimLeadingBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

constexpr std::u16string_view TrimBlanks(std::u16string_view text) {
    text = TrimLeadingBlanks(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// True when the text holds nothing but blanks (or nothing at all).
constexpr bool IsAllBlank(std::u16string_view text) { return TrimLeadingBlanks(text).empty(); }

// ---- ASCII letter case ----

// The letter in lower (upper) case when it is an ASCII letter; any other
// character or unit as it is. For char and char16_t alike.
template <typename Char>
constexpr Char AsciiLower(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? Char(c - Char('A') + Char('a')) : c;
}
template <typename Char>
constexpr Char AsciiUpper(Char c) {
    return (c >= Char('a') && c <= Char('z')) ? Char(c - Char('a') + Char('A')) : c;
}

std::string AsciiLowerCase(std::string_view text);

// ---- Messages ----

// A file's name or a text (as UTF-8) between double quotes, as messages
// name them.
std::string Quoted(const std::filesystem::path& text);
std::string AsciiUpperCase(std::string_view text);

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

// ---- Numbers ----

// The value 0..15 of a hexadecimal digit in either letter case, or -1.
constexpr int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// The number in decimal, a minus sign before a negative one, no padding.
std::u16string DecimalText(std::int64_t number);

// The number rounded to `maxDecimals` decimals, written without exponent
// and without trailing zeros ("25.4", "84.667", "3"), as lengths in files
// are written.
std::string ShortDecimal(double number, int maxDecimals);

} // namespace plenquor
