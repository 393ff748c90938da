#pragma once
// JPEG files read with libjpeg, from memory.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The picture of a JPEG file, as its brightness. Throws PictureDecodeError
// with libjpeg's reason; libjpeg's warnings (corrupt or missing data, which
// it would paint grey) count as errors too.
TGrayPicture DecodeJpeg(std::string_view bytes);

} // namespace plenquor
