#pragma once
// How much of a text an encoding leaves out. Numeric, Alphanumeric and
// ISO 8859-1 drop the characters they cannot hold, as the window's symbols
// always have; this tells a caller how many, without changing any symbol.
#include "qr/encoding.h"

#include <cstddef>
#include <string>

namespace plenquor {

// The characters (code points) of `text` that a symbol in `encoding` leaves
// out: those the encoder filters away for the mode it picks. Always 0 for
// Auto and the UTF-8 choices.
std::size_t DroppedCharacterCount(const std::u16string& text, TQRCodeEncoding encoding);

// The most characters the largest symbol holds in any mode: 7089 digits
// (numeric mode; alphanumeric holds 4296, byte mode 2953 bytes).
inline constexpr std::size_t kMostSymbolCharacters = 7089;

// How many UTF-16 units of one text a reader takes before it knows the text
// too long for any symbol in `encoding`: kMostSymbolCharacters where the
// encoding keeps every character (Auto, the UTF-8 choices). Where it leaves
// characters out, only what it keeps counts, which a reader of bytes cannot
// tell; such a text is followed much further, to 1,048,576 units, which
// still keeps a line of gigabytes from being held.
std::size_t LongestTextToRead(TQRCodeEncoding encoding);

} // namespace plenquor
