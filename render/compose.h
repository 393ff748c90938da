#pragma once
// Drawing pictures into pictures: the nearest-neighbour stretch of the
// module bitmap and the alpha blend of the logo.
#include "render/geometry.h"
#include "render/picture.h"

namespace plenquor {

// Stretches the whole of `source` into `box` of `target` by nearest
// neighbour: pixels are replicated or dropped, never mixed. Parts of the box
// outside the target are clipped.
void StretchInto(const TRgbImage& source, TRgbImage& target, TRect box);

// Draws `logo` stretched into `box` of `target` by nearest neighbour,
// blended by its alpha: each channel becomes
// (target x (255 - alpha) + logo x alpha + 127) / 255.
void BlendLogoInto(const TRgbaImage& logo, TRgbImage& target, TRect box);

} // namespace plenquor
