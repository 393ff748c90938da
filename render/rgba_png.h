#pragma once
// PNG files with an alpha channel, through libpng: transparent pictures and
// the logo embedded in SVG files. (Opaque pictures go through png/png_writer.h.)
#include "core/file_io.h"
#include "render/picture.h"

#include <string>

namespace plenquor {

// The picture as 8-bit RGBA PNG bytes (colour type 6), with a pHYs chunk of
// `dotsPerInch` when it is not 0. Throws Error when libpng fails.
std::string EncodeRgbaPng(const TRgbaImage& image, int dotsPerInch = 0);

} // namespace plenquor
