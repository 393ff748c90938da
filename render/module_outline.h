#pragma once
// The dark modules of a symbol as the outlines of its dark areas: one closed
// loop of corner points round each area and each light hole within one, so
// that a symbol is drawn as one path of a few hundred points rather than four
// points for every run of dark modules.
#include "render/picture.h"

#include <vector>

namespace plenquor {

// A corner between modules: column x and row y of the module grid's lines,
// (0, 0) the top left corner of the first module.
struct TModuleCorner {
    int x = 0;
    int y = 0;
    bool operator==(const TModuleCorner&) const = default;
};

// A closed outline: only the corners where it turns, and going round with
// the dark modules on its right (clockwise round a dark area, anticlockwise
// round a hole, with y growing downwards). Filled by the non-zero rule, the
// outlines of a symbol cover exactly its dark modules.
using TModuleOutline = std::vector<TModuleCorner>;

// The outlines of the dark modules of `bitmap` (one pixel per module,
// MakeModuleBitmap), dark where a pixel is not the `light` colour; each
// starts at its topmost, then leftmost, corner.
std::vector<TModuleOutline> DarkModuleOutlines(const TRgbImage& bitmap, TColor light);

} // namespace plenquor
