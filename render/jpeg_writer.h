#pragma once
#include "core/byte_sink.h"
#include "render/picture.h"

namespace plenquor {

// libjpeg's limit on either side of a JPEG picture.
constexpr int kMaxJpegSide = 65500;

// Writes the picture as a baseline JPEG of quality 90, 24-bit colour, its
// JFIF density in dots per inch when `dotsPerInch` is not 0. Throws
// FileError naming the file on failure.
void WriteJpeg(const TRgbImage& image, TByteSink& out, int dotsPerInch = 0);

} // namespace plenquor
