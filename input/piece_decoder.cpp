/*
 * Each call appends the new bytes to FHeld. It decodes only the start that no later byte can
 * change and keeps the rest for the next call. For UTF-7, FScanned, FShifted and FDirectEnd carry
 * the scan across calls.
 */
#include "input/piece_decoder.h"

#include "core/utf.h"
#include "input/text_line_pieces.h"

namespace plenquor {
namespace {

bool IsBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::u16string TPieceDecoder::Decode(std::string_view bytes, bool last) {
    FHeld.append(bytes);
    const std::size_t length = last ? FHeld.size() : DecodableLength();
    const std::string_view ready(FHeld.data(), length);
    // Validity is tracked only on the plain UTF-8 path, and once it is false it stays false.
    if (FCheckUtf8 && !FCharset) FValidUtf8 = FValidUtf8 && IsValidUtf8(ready);
    std::u16string text = FCharset ? DecodeCharset(ready, *FCharset) : FromUtf8(ready);
    FHeld.erase(0, length);
    // FScanned and FDirectEnd index into FHeld, so they move down by the erased length; for
    // example, FScanned 7 becomes 2 after 5 bytes are erased.
    FScanned -= std::min(FScanned, length);
    FDirectEnd -= std::min(FDirectEnd, length);
    return text;
}

std::size_t TPieceDecoder::DecodableLength() {
    if (!FCharset) return CompleteUtf8Length(FHeld);
    switch (*FCharset) {
    case TCharset::kUtf16Le:
    case TCharset::kUtf16Be: {
        // Whole units, and a pair of surrogates together.
        const std::size_t length = FHeld.size() / 2 * 2;
        if (length == 0) return 0;
        const auto high = static_cast<unsigned char>(FHeld[length - (*FCharset == TCharset::kUtf16Le ? 1 : 2)]);
        // In LE the high byte is the second of the unit, and in BE it is the first. A value from
        // 0xD8 to 0xDB starts a surrogate pair whose partner may come in the next piece, so that
        // unit is held back.
        return high >= 0xD8 && high <= 0xDB ? length - 2 : length;
    }
    case TCharset::kUtf7: return Utf7DirectEnd();
    case TCharset::kWindows1252:
    case TCharset::kAscii: break;
    }
    return FHeld.size();
}

std::size_t TPieceDecoder::Utf7DirectEnd() {
    // "+" opens a run of base64, which any other character ends ("-" the
    // one the run takes in); the decoder holds nothing between runs.
    for (; FScanned < FHeld.size(); ++FScanned) {
        const char c = FHeld[FScanned];
        if (FShifted) {
            FShifted = IsBase64(c);
        } else {
            FShifted = c == '+';
        }
        if (!FShifted) FDirectEnd = FScanned + 1;
    }
    return FDirectEnd;
}

} // namespace plenquor
