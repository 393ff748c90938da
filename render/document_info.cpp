#include "render/document_info.h"

#include "core/text.h"
#include "core/utf.h"

namespace plenquor {
namespace {

constexpr bool EndsLine(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Shown as nothing, or not allowed in an XML document (control characters,
// U+FFFE and U+FFFF).
constexpr bool IsUnshowable(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

std::string DocumentTitle(std::u16string_view text) {
    std::u16string line;
    for (const char16_t c : text) {
        if (EndsLine(c)) break;
        line += IsUnshowable(c) ? u' ' : c;
    }
    const std::u16string_view shown = TrimBlanks(line);
    std::u16string title;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (characters == kMaxTitleCharacters) {
            title += u'…';
            break;
        }
        title += shown[i];
        // A surrogate pair is one character: never cut between its halves.
        if (IsHighSurrogate(shown[i]) && i + 1 < shown.size() && IsLowSurrogate(shown[i + 1])) title += shown[++i];
        ++characters;
    }
    return ToUtf8(title);
}

} // namespace plenquor
