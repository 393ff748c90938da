#pragma once
// Trimming as the program does it everywhere: every code unit of 32 or less
// (blanks and control characters) counts as blank; a no-break space does not.
// And ASCII lower-casing for names and codes.
#include <string>
#include <string_view>

namespace plenquor {

// The text with ASCII letters in lower case; other bytes as they are.
inline std::string AsciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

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

} // namespace plenquor
