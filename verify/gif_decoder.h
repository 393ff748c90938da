#pragma once
// GIF files read with giflib, from memory.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The first frame of a GIF file, as the brightness of its colours. Throws
// PictureDecodeError with giflib's reason.
TGrayPicture DecodeGif(std::string_view bytes);

} // namespace plenquor
