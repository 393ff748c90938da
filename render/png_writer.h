#pragma once
#include "core/file_io.h"
#include "render/picture.h"

namespace plenquor {

// Writes the picture as PNG: 8-bit truecolour (colour type 2), no alpha,
// not interlaced. A stretched symbol is runs of equal pixels and rows equal
// to the row above: each row gets the filter that turns it into runs of one
// byte, and deflate looks for those runs only, which packs about as well as
// libpng's defaults at a fraction of the time. Throws FileError naming the
// file on failure.
void WritePng(const TRgbImage& image, TAtomicFileWriter& out);

} // namespace plenquor
