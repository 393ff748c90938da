#pragma once
// The symbol with exactly one pixel per module, quiet zone included: the
// one picture every preview and every saved file starts from.
#include "qr/qr_symbol.h"
#include "render/picture.h"

#include <string>

namespace plenquor {

// Width Rows, height Columns; `color` where a module is dark, `background`
// elsewhere.
TRgbImage BuildModuleBitmap(const TQRSymbol& symbol, TColor color, TColor background = kWhite);

// Encodes `text` once, with its final encoding, quiet zone and level (see
// TQRSymbol::Encode), in version `minVersion` or larger, and returns its
// bitmap. Throws DataTooLongError when the text does not fit.
TRgbImage EncodeModuleBitmap(const std::u16string& text, TQRCodeEncoding encoding, int quietZone, TColor color,
                             TQRECLevel level = TQRECLevel::L, TColor background = kWhite, int minVersion = 1);

} // namespace plenquor
