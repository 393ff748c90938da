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

} // namespace plenquor
