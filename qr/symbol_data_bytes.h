#pragma once
// What a reader gets back from a symbol: the bytes its data segment holds.
#include <string>

#include "qr/encoding.h"

namespace plenquor {

// The bytes a reader decodes from the symbol of `text` made with `encoding`:
// the characters the chosen mode keeps (numeric, alphanumeric), or the byte
// mode's bytes (ISO 8859-1, UTF-8 with or without its byte-order mark). The
// mode and the byte conversion are the encoder's own, qrAuto's choice
// included, so the result is what the symbol holds.
std::string SymbolDataBytes(const std::u16string& text, TQRCodeEncoding encoding);

} // namespace plenquor
