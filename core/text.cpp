/*
 * Implements the shared text helpers: ASCII case conversion of byte strings, quoting of file names
 * for messages, case-insensitive comparison and replacement on UTF-16 text, and decimal
 * formatting. Everything works unit by unit, so non-ASCII units pass through unchanged.
 */
#include "core/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plenquor {
namespace {

template <typename Convert>
std::string Converted(std::string_view text, Convert convert) {
    // Copies first and converts in place, so the result has exactly the input's length.
    std::string out(text);
    for (char& c : out) c = convert(c);
    return out;
}

} // namespace

std::string AsciiLowerCase(std::string_view text) { return Converted(text, AsciiLower<char>); }

std::string Quoted(const std::filesystem::path& text) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) of the inlined
    // "literal" + std::string.
    std::string quoted;
    const std::string& name = text.native();
    quoted.reserve(name.size() + 2);
    quoted += '"';
    quoted += name;
    quoted += '"';
    return quoted;
}

std::string AsciiUpperCase(std::string_view text) { return Converted(text, AsciiUpper<char>); }

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    // Folding only ASCII letters never changes a length, so texts of different lengths can never
    // be equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool StartsWithIgnoringAsciiCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

std::u16string ReplaceEveryIgnoringAsciiCase(std::u16string_view text, std::u16string_view keyword,
                                             std::u16string_view replacement) {
    // Without this guard an empty keyword would match at every position and i would never advance.
    if (keyword.empty()) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Example: "abcABC" with keyword "bc" and replacement "x" gives "axAx"; after a match i
        // jumps past the keyword, so matches never overlap.
        if (StartsWithIgnoringAsciiCase(text.substr(i), keyword)) {
            out += replacement;
            i += keyword.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

std::u16string DecimalText(std::int64_t number) {
    const std::string digits = std::to_string(number);
    // to_string yields only ASCII digits and '-', so widening each char to char16_t gives the same
    // text.
    return std::u16string(digits.begin(), digits.end());
}

std::string ShortDecimal(double number, int maxDecimals) {
    const double scale = std::pow(10.0, maxDecimals);
    // Example: 84.66666 with 3 decimals: scale 1000, round(84666.66) is 84667, divided back gives
    // 84.667.
    double rounded = std::round(number * scale) / scale;
    // A small negative value such as -0.0004 with 3 decimals rounds to -0.0, which compares equal
    // to 0 and is replaced by +0.
    if (rounded == 0) rounded = 0;  // no "-0"
    std::array<char, 64> digits;
    // Fixed format without a precision writes the shortest digits that read back as the same
    // double, so 3.0 becomes "3" and 84.667 stays "84.667".
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), rounded, std::chars_format::fixed).ptr;
    return std::string(digits.data(), end);
}

} // namespace plenquor
