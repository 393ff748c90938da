#pragma once
// EPS files drawn by Ghostscript, a separate program.
#include "verify/ghostscript_program.h"
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The EPS document drawn over white, cropped to its bounding box, at a
// resolution that gives its longer side between TVectorCanvas::kMinSide and
// kMaxSide pixels. Ghostscript runs with -dSAFER on a copy of the bytes in
// a temporary file, and is stopped after two minutes (on kernels with
// pidfd_open, Linux 5.3 and later). Throws
// PictureDecodeError saying why when Ghostscript is missing, fails or
// writes no picture.
TGrayPicture RasteriseEps(std::string_view bytes);

} // namespace plenquor
