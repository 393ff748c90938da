#pragma once
// Finding QR Code symbols in a picture with zbar.
#include "verify/gray_picture.h"

#include <string>
#include <vector>

namespace plenquor {

// The data of every QR Code symbol zbar finds in the picture, as raw bytes
// (zbar's binary mode: no guess at a character set, no conversion). Safe
// to call from many threads at once: each call has its own scanner.
std::vector<std::string> ScanQrSymbols(const TGrayPicture& picture);

} // namespace plenquor
