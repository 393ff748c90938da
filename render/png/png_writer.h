#pragma once
#include "core/byte_sink.h"
#include "render/png/png_image_data.h"

namespace plenquor {

// The picture as a PNG file, piece by piece: 8-bit truecolour (colour type
// 2), no alpha, not interlaced; with a pHYs chunk when `dotsPerInch` is
// not 0.
void EncodePng(TPictureRows& rows, const TPngByteSink& sink, int dotsPerInch = 0);
void EncodePng(const TRgbImage& image, const TPngByteSink& sink, int dotsPerInch = 0);

// Writes the picture as PNG. Throws FileError naming the file on failure.
void WritePng(TPictureRows& rows, TByteSink& out, int dotsPerInch = 0);
void WritePng(const TRgbImage& image, TByteSink& out, int dotsPerInch = 0);

} // namespace plenquor
