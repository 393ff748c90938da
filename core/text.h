#pragma once
// Trimming as the program does it everywhere: every code unit of 32 or less
// (blanks and control characters) counts as blank; a no-break space does not.
#include <string_view>

namespace plenquor {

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
