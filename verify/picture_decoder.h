#pragma once
// Any picture format the program writes, read back as a scanner sees it.
#include "render/picture_file.h"
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The picture of a file's bytes read as `format`: raster formats decoded,
// SVG, PDF (its first page) and EPS (by Ghostscript) drawn, all over white. Throws
// PictureDecodeError saying why it cannot be read.
TGrayPicture DecodePicture(std::string_view bytes, TPictureFormat format);

} // namespace plenquor
