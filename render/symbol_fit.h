#pragma once
// Whether a picture of a fixed size can show every module of its symbol.
#include "render/picture_file.h"
#include "render/symbol_look.h"

namespace plenquor {

// Throws Error "The picture size W x H is too small for its symbol ..." when
// the look's fixed size gives a module of `bitmap` (one pixel per module,
// quiet zone included) less than a pixel in a raster format: such a picture
// drops modules and no scanner reads it. A vector format draws modules of
// any size, and a size in pixels per module always fits.
void RequireSizeHoldsSymbol(const TSymbolLook& look, const TRgbImage& bitmap, TPictureFormat format);

} // namespace plenquor
