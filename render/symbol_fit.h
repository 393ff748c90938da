#pragma once
// Whether a picture of a fixed size can show every module of its symbol.
#include "render/picture_file.h"
#include "render/symbol_look.h"

#include <string>

namespace plenquor {

// Throws Error "The picture size W x H is too small for its symbol ..." when
// the look's fixed size gives a module of `bitmap` (one pixel per module,
// quiet zone included) less than a pixel in a raster format: such a picture
// drops modules and no scanner reads it. A vector format draws modules of
// any size, and a size in pixels per module always fits.
void RequireSizeHoldsSymbol(const TSymbolLook& look, const TRgbImage& bitmap, TPictureFormat format);

// Throws Error when a picture of `size` has fewer pixels a side than the
// smallest symbol (version 1 with `margin` modules of quiet zone on each
// side) has modules: no text gives a symbol that decodes. `origin` says
// where the size came from, in the message's parentheses.
void RequireSizeHoldsSmallestSymbol(TPictureSize size, int margin, const std::string& origin);

} // namespace plenquor
