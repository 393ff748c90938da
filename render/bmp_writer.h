#pragma once
#include "core/byte_sink.h"
#include "render/picture.h"

namespace plenquor {

// Writes the picture as an uncompressed 24-bit Windows bitmap (BITMAPINFOHEADER,
// rows bottom to top, each padded to four bytes), its resolution in pixels
// per metre when `dotsPerInch` is not 0. Throws FileError naming the file
// on failure.
void WriteBmp(const TRgbImage& image, TByteSink& out, int dotsPerInch = 0);

} // namespace plenquor
