#pragma once
// What the window says of a symbol that may not give back its whole text:
// characters an encoding leaves out (Numeric, Alphanumeric and ISO 8859-1
// drop those they cannot hold), and a logo that hides more than error
// correction restores. A note under the preview, a count at the end of a
// folder save.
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

// Under the preview of a symbol whose logo hides more than it restores.
inline constexpr char kLogoBeyondCorrectionNote[] =
    "The logo hides more of this symbol than error correction restores: it may not be read";

// The end of a folder save in which `items` items have such a logo; empty
// for none.
std::string ItemsWithLogoBeyondCorrectionMessage(std::size_t items);

} // namespace plenquor
