#pragma once
// PDF files drawn with poppler.
#include "verify/gray_picture.h"

#include <string_view>

namespace plenquor {

// The first page of the PDF document drawn over white, a point taking 96/72
// pixels as the program's pages are made (see TVectorCanvas for the scale).
// Throws PictureDecodeError with poppler's reason when the document cannot
// be read or has no page.
TGrayPicture RasterisePdf(std::string_view bytes);

} // namespace plenquor
