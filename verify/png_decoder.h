#pragma once
// PNG files read with libpng, from memory.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The picture of a PNG file of any colour type and depth, transparency laid
// over white as on paper. Throws PictureDecodeError with libpng's reason
// (a checksum error, a file that ends early, ...).
TGrayPicture DecodePng(std::string_view bytes);

} // namespace plenquor
