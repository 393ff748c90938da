#include "batch/sanitize_file_name.h"

#include "core/misleading_controls.h"
#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

// Controls (C0, DEL and C1, whose U+0085 is a line break) and the line and
// paragraph separators: a line break has no place in a name.
bool IsRefusedInFileName(char16_t c) {
    constexpr std::u16string_view kRefused = u"\"*+,/:;<=>?[\\]^|";
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           kRefused.find(c) != std::u16string_view::npos;
}

// Left out, not blanked: they show nothing. Besides the misleading controls,
// the zero width space, which would make two names that look alike differ.
bool IsLeftOutOfFileName(char16_t c) { return IsMisleadingControl(c) || c == 0x200B; }

std::u16string HalveBlankPairs(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') ++i;
    }
    return out;
}

// The longest start of the text, in whole characters (a surrogate pair is
// one), within both limits.
std::u16string_view CutToLimits(std::u16string_view text, size_t maxUnits, size_t maxBytes) {
    size_t units = 0;
    size_t bytes = 0;
    while (units < text.size()) {
        const bool pair = units + 1 < text.size() && IsHighSurrogate(text[units]) && IsLowSurrogate(text[units + 1]);
        const size_t characterUnits = pair ? 2 : 1;
        const size_t characterBytes = Utf8Length(text.substr(units, characterUnits));
        if (units + characterUnits > maxUnits || bytes + characterBytes > maxBytes) break;
        units += characterUnits;
        bytes += characterBytes;
    }
    return text.substr(0, units);
}

} // namespace

std::u16string SanitizeFileName(std::u16string_view text) {
    std::u16string replaced;
    replaced.reserve(text.size());
    for (const char16_t c : text) {
        if (!IsLeftOutOfFileName(c)) replaced += IsRefusedInFileName(c) ? u' ' : c;
    }
    const std::u16string halved = HalveBlankPairs(replaced);
    const std::u16string_view name = CutToLimits(TrimBlanks(halved), kMaxFileNameLength, kMaxFileNameBytes);
    if (name.empty()) return std::u16string(kEmptyFileNameSubstitute);
    std::u16string result(name);
    if (result.front() == u'.') result.front() = u'_';  // no hidden file, nor "." or ".."
    return result;
}

} // namespace plenquor
