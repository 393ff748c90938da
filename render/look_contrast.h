#pragma once
// How far apart a look's modules and background are to a scanner: the
// difference of their relative luminance, each laid over white paper as a
// transparent picture is shown and printed.
#include "render/picture.h"

#include <cstdint>

namespace plenquor {

// Below this difference of relative luminance a look is refused: it is
// grade F ("fail") of the symbol contrast of ISO/IEC 15415 print quality,
// 20 % of the reflectance between white and black; zbar reads clean
// pictures down to far less, but a camera in a room does not.
inline constexpr double kLeastReadableContrast = 0.20;

// Below this one a look is warned of: grade D, which the standard deems the
// least a scanner should be asked to read.
inline constexpr double kLeastSafeContrast = 0.40;

// The relative luminance, from 0 black to 1 white (sRGB as WCAG 2 defines
// it), of `color` with opacity `alpha` (255 opaque) laid over white.
double LuminanceOverWhite(TColor color, uint8_t alpha);

// The difference of luminance between the modules and the background, 0 to
// 1, each laid over white. A format without transparency writes the colours
// opaque: give 255 for both alphas then.
double LuminanceContrast(TColor color, uint8_t colorAlpha, TColor background, uint8_t backgroundAlpha);

} // namespace plenquor
