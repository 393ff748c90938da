#pragma once
#include "core/byte_sink.h"
#include "render/picture.h"

namespace plenquor {

// Writes the picture as a baseline JPEG of quality 90, 24-bit colour, its
// JFIF density in dots per inch when `dotsPerInch` is not 0. Throws
// FileError naming the file on failure.
void WriteJpeg(const TRgbImage& image, TByteSink& out, int dotsPerInch = 0);

} // namespace plenquor
