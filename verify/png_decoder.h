#pragma once
// PNG files read from memory: chunks parsed here, pixels inflated by
// libdeflate, which is many times faster than libpng over zlib.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The picture of a PNG file of any colour type and depth, transparency laid
// over white as on paper. Throws PictureDecodeError saying why (a checksum
// error, a file that ends early, damaged compressed data, ...).
TGrayPicture DecodePng(std::string_view bytes);

} // namespace plenquor
