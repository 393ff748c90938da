#include "batch/sanitize_file_name.h"

#include "batch/text_helpers.h"
#include "core/text.h"

namespace plenquor {
namespace {

bool IsRefusedInFileName(char16_t c) {
    constexpr std::u16string_view kRefused = u"\"*+,/:;<=>?[\\]^|";
    return kRefused.find(c) != std::u16string_view::npos;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string HalveBlankPairs(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == u' ' && i + 1 < text.size() && text[i + 1] == u' ') ++i;
    }
    return out;
}

// The first `limit` code units, one fewer when the last of them would be
// the first half of a surrogate pair that continues past the cut.
std::u16string_view CutToLength(std::u16string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    if (limit > 0 && IsHighSurrogate(text[limit - 1]) && IsLowSurrogate(text[limit])) --limit;
    return text.substr(0, limit);
}

} // namespace

std::u16string SanitizeFileName(std::u16string_view text) {
    std::u16string replaced(text);
    for (char16_t& c : replaced) {
        if (IsRefusedInFileName(c)) c = u' ';
    }
    const std::u16string halved = HalveBlankPairs(replaced);
    const std::u16string_view name = CutToLength(TrimBlanks(halved), kMaxFileNameLength);
    if (name.empty()) return std::u16string(kEmptyFileNameSubstitute);
    return std::u16string(name);
}

} // namespace plenquor
