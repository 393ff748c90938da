/*
 * Decodes in one pass: bytes are copied through, and each "=" is read by what follows it.
 */
#include "input/quoted_printable.h"

#include "core/text.h"

namespace plenquor {
namespace {

// The length of the line break at encoded[i], or 0 when there is none.
size_t LineBreakLength(std::string_view encoded, size_t i) {
    if (i >= encoded.size()) return 0;
    if (encoded[i] == '\r') return (i + 1 < encoded.size() && encoded[i + 1] == '\n') ? 2 : 1;
    return encoded[i] == '\n' ? 1 : 0;
}

} // namespace

std::string DecodeQuotedPrintable(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    size_t i = 0;
    while (i < encoded.size()) {
        const char c = encoded[i];
        if (c != '=') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 == encoded.size()) break;  // soft break at the end
        // A soft break takes the "=" and the break together: "=\r\nX" moves i forward by 3, and
        // "=\nX" by 2.
        if (const size_t soft = LineBreakLength(encoded, i + 1)) {
            i += 1 + soft;
            continue;
        }
        const int high = HexDigitValue(encoded[i + 1]);
        // A single digit at the very end gives low -1, so a final "=A" is kept as written.
        const int low = i + 2 < encoded.size() ? HexDigitValue(encoded[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            // For example, "=4a" gives 4 * 16 + 10 = 74.
            out += static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            // Only the "=" is taken here, and the characters after it are copied by the next
            // iterations.
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace plenquor
