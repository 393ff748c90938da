#pragma once
// The dark modules of a symbol as runs along its rows: the strokes of an
// SVG symbol, one per run rather than one per module.
#include "render/picture.h"

#include <vector>

namespace plenquor {

struct TModuleRun {
    int row = 0;
    int column = 0;  // the run's first module
    int length = 0;  // modules
    bool operator==(const TModuleRun&) const = default;
};

// The runs of `bitmap` (one pixel per module, MakeModuleBitmap), rows from
// the top, each left to right. A module is dark where its pixel is not the
// `light` colour.
std::vector<TModuleRun> DarkModuleRuns(const TRgbImage& bitmap, TColor light);

} // namespace plenquor
