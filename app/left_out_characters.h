#pragma once
// What the window says of characters an encoding leaves out of a symbol
// (Numeric, Alphanumeric and ISO 8859-1 drop those they cannot hold): a note
// under the preview, and a count at the end of a folder save.
#include "qr/encoding.h"

#include <cstddef>
#include <optional>
#include <string>

namespace plenquor {

// "12 characters left out by Numeric", or nothing when the encoding keeps
// every character of the text.
std::optional<std::string> LeftOutCharactersNote(const std::u16string& text, TQRCodeEncoding encoding);

// The end of a folder save in which `items` items lost characters to the
// encoding; empty for none.
std::string ItemsWithCharactersLeftOutMessage(std::size_t items, TQRCodeEncoding encoding);

} // namespace plenquor
