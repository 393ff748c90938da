#pragma once
// SVG files drawn with librsvg.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The SVG document drawn over white at its own pixel size (see
// TVectorCanvas for the scale). Throws PictureDecodeError with librsvg's
// reason when the document cannot be read or drawn.
TGrayPicture RasteriseSvg(std::string_view bytes);

} // namespace plenquor
