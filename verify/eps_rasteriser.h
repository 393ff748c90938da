#pragma once
// EPS files drawn by Ghostscript, a separate program.
#include "verify/gray_picture.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace plenquor {

// Where the Ghostscript program ("gs") is found on the PATH, or nothing
// when it is not installed.
std::optional<std::filesystem::path> FindGhostscript();

// What --verify says when an EPS file cannot be read back for want of
// Ghostscript.
inline constexpr std::string_view kNoGhostscript =
    "EPS files are read back with Ghostscript (the program gs, Debian package ghostscript), which is not installed";

// The EPS document drawn over white, cropped to its bounding box, at a
// resolution that gives its longer side between TVectorCanvas::kMinSide and
// kMaxSide pixels. Ghostscript runs with -dSAFER on a copy of the bytes in
// a temporary file, and is stopped after two minutes (on kernels with
// pidfd_open, Linux 5.3 and later). Throws
// PictureDecodeError saying why when Ghostscript is missing, fails or
// writes no picture.
TGrayPicture RasteriseEps(std::string_view bytes);

} // namespace plenquor
