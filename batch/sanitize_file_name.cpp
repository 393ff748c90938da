#include "batch/sanitize_file_name.h"

#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

bool IsRefusedInFileName(char16_t c) {
    constexpr std::u16string_view kRefused = u"\"*+,/:;<=>?[\\]^|";
    return c < 0x20 || c == 0x7F || kRefused.find(c) != std::u16string_view::npos;
}

std::u16string HalveBlankPairs(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') ++i;
    }
    return out;
}

bool IsPairAt(std::u16string_view text, size_t i) {
    return i + 1 < text.size() && IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1]);
}

// Calls onCharacter(units, bytes) for each character from the start: a
// surrogate pair is one character of two units.
template <typename OnCharacter>
void ForEachCharacter(std::u16string_view text, OnCharacter&& onCharacter) {
    for (size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        const size_t units = IsPairAt(text, i) ? 2 : 1;
        const size_t bytes = units == 2 ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (!onCharacter(units, bytes)) return;
        i += units;
    }
}

// The longest start of the text, in whole characters, within both limits.
std::u16string_view CutToLimits(std::u16string_view text, size_t maxUnits, size_t maxBytes) {
    size_t units = 0;
    size_t bytes = 0;
    ForEachCharacter(text, [&](size_t characterUnits, size_t characterBytes) {
        if (units + characterUnits > maxUnits || bytes + characterBytes > maxBytes) return false;
        units += characterUnits;
        bytes += characterBytes;
        return true;
    });
    return text.substr(0, units);
}

} // namespace

std::u16string SanitizeFileName(std::u16string_view text) {
    std::u16string replaced(text);
    for (char16_t& c : replaced) {
        if (IsRefusedInFileName(c)) c = u' ';
    }
    const std::u16string halved = HalveBlankPairs(replaced);
    const std::u16string_view name = CutToLimits(TrimBlanks(halved), kMaxFileNameLength, kMaxFileNameBytes);
    if (name.empty()) return std::u16string(kEmptyFileNameSubstitute);
    return std::u16string(name);
}

std::size_t Utf8Length(std::u16string_view text) {
    size_t bytes = 0;
    ForEachCharacter(text, [&](size_t, size_t characterBytes) {
        bytes += characterBytes;
        return true;
    });
    return bytes;
}

} // namespace plenquor
