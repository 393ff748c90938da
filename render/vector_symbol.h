#pragma once
// The symbol as vector shapes, drawn with cairo: the background, the dark
// modules as one path of the outlines of the dark areas, filled once, and
// the logo as an image where the raster picture puts it. PDF pages and
// label sheets draw through here.
#include "render/picture_size.h"
#include "render/symbol_look.h"

#include <cairo.h>

namespace plenquor {

// Draws the picture that SavePicture would write for `bitmap` (the symbol
// with one pixel per module, MakeModuleBitmap) in `size` pixels, in the
// user space of `cr` with one unit per pixel: the caller's transformation
// places and scales it. Every module of the bitmap becomes an equal share of
// each side, so the modules' centres fall within half a pixel of the raster
// picture's. Leaves the state of `cr` as it found it.
void DrawSymbol(cairo_t* cr, const TSymbolLook& look, const TRgbImage& bitmap, TPictureSize size);

} // namespace plenquor
