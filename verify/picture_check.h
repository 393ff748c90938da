#pragma once
// Reading a written picture back as a scanner would, to prove it carries
// the item.
#include "render/picture_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// Reads a written picture's bytes as `format`, finds its QR Code symbols
// with zbar (raw bytes, no character conversion) and checks that there is
// exactly one and that its data are `expected` (see SymbolDataBytes).
// Nothing when so; otherwise one sentence for the user saying what is
// wrong: the picture cannot be decoded (and why, such as a PNG checksum
// error), no symbol was found, several were, or the data differ (at which
// byte, and how long each is). Safe to call from many threads at once.
std::optional<std::string> CheckPictureBytes(std::string_view fileBytes, TPictureFormat format,
                                             std::string_view expected);

} // namespace plenquor
