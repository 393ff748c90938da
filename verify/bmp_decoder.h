#pragma once
// Windows bitmaps as render/bmp_writer writes them: 24 bits per pixel,
// uncompressed.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The picture of a 24-bit uncompressed BMP file, rows stored bottom up or
// top down. Every header field is checked against the bytes there are;
// throws PictureDecodeError naming the first that does not fit.
TGrayPicture DecodeBmp(std::string_view bytes);

} // namespace plenquor
