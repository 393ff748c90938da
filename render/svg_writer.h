#pragma once
// The symbol as an SVG file: a background, one path for the dark modules
// and the logo as embedded PNG data.
#include "render/document_info.h"
#include "render/picture_size.h"
#include "render/symbol_look.h"

#include <string>

namespace plenquor {

// The document for `bitmap` (one pixel per module) as a picture of `size`
// pixels: the width and height are the raster picture's (in millimetres at
// the look's resolution when it states one), the drawing is in modules (the
// view box), each run of dark modules in a row one stroke of one module's
// width. The logo lies where the raster picture has it. The info's title
// and creator, where given, are a <title> and a Dublin Core creator in the
// <metadata>.
std::string SvgDocument(const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size,
                        const TDocumentInfo& info = {});

} // namespace plenquor
