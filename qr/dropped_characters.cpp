#include "qr/dropped_characters.h"

#include "core/utf.h"
#include "qr/encoder.h"

namespace plenquor {
namespace {

std::size_t SurrogatePairCount(const std::u16string& text) {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && IsLowSurrogate(text[i + 1])) ++pairs, ++i;
    }
    return pairs;
}

// Auto picks a mode that holds every character, and UTF-8 holds any.
bool KeepsEveryCharacter(TQRCodeEncoding encoding) {
    return encoding == qrAuto || encoding == qrUTF8NoBOM || encoding == qrUTF8BOM;
}

} // namespace

std::size_t DroppedCharacterCount(const std::u16string& text, TQRCodeEncoding encoding) {
    if (KeepsEveryCharacter(encoding)) return 0;
    TEncoder encoder;
    int options = encoding;
    const TMode mode = encoder.SelectMode(text, options);
    const std::size_t droppedUnits = text.size() - encoder.FilterForMode(text, mode, options).size();
    if (droppedUnits == 0) return 0;
    // Every mode that drops anything drops every surrogate (none is a digit,
    // an alphanumeric character or at most U+00FF), so each pair is among
    // the dropped units and counts as one character.
    return droppedUnits - SurrogatePairCount(text);
}

std::size_t LongestTextToRead(TQRCodeEncoding encoding) {
    constexpr std::size_t kLongestTextBeforeFiltering = std::size_t{1} << 20;
    return KeepsEveryCharacter(encoding) ? kMostSymbolCharacters : kLongestTextBeforeFiltering;
}

} // namespace plenquor
