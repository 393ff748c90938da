#pragma once
// The invisible characters that make a text show other than it reads: the
// controls of writing direction (embeddings and overrides U+202A to U+202E,
// isolates U+2066 to U+2069) and U+FEFF. "Invoice\u202Egnp.exe" shows as
// "Invoiceexe.png". File names and captions leave them out.
#include <string>
#include <string_view>

namespace plenquor {

constexpr bool IsMisleadingControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

inline std::u16string WithoutMisleadingControls(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (const char16_t c : text) {
        if (!IsMisleadingControl(c)) kept += c;
    }
    return kept;
}

} // namespace plenquor
