#pragma once
// The encoding choices and error correction levels a caller picks from,
// shared by the symbol object and the encoder.
#include <cstdint>

namespace plenquor {

// How the text becomes bits. The ordinal is the encoder's EncodeOptions;
// any other value is treated as qrAuto.
enum TQRCodeEncoding : uint8_t {
    qrAuto = 0,          // numeric, else alphanumeric, else ISO 8859-1, else UTF-8 with byte-order mark
    qrNumeric = 1,       // digits only; others dropped
    qrAlphanumeric = 2,  // the 45-character set; others (lower case too) dropped
    qrISO88591 = 3,      // one byte per character; above U+00FF dropped
    qrUTF8NoBOM = 4,     // despite the name: EF BB BF, then UTF-8
    qrUTF8BOM = 5,       // UTF-8 alone, no byte-order mark
};

// Error correction level of the symbol. Without a logo the program uses L.
enum class TQRECLevel : uint8_t { L, M, Q, H };

} // namespace plenquor
