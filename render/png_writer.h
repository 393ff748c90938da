#pragma once
#include "core/file_io.h"
#include "render/picture.h"

namespace plenquor {

// Writes the picture as PNG: 8-bit truecolour (colour type 2), no alpha,
// not interlaced. Rows are filtered with Up and deflated with run-length
// matching only: a stretched symbol is runs of equal pixels and rows equal
// to the row above, which this packs as well as a full search does, several
// times faster. Throws FileError naming the file on failure.
void WritePng(const TRgbImage& image, AtomicFileWriter& out);

} // namespace plenquor
