#pragma once
// The modules under the logo. They are cleared to the background whole, a
// module beyond the logo's box included, so no reader meets a module the
// logo's edge cut in two; and the symbol is made large enough that the
// cleared modules miss every function pattern and cost each Reed-Solomon
// block at most a set share of what its level corrects.
#include "qr/symbol_codewords.h"
#include "render/geometry.h"
#include "render/symbol_look.h"

#include <string>

namespace plenquor {

// The most of a block's correctable codewords (half its error correction
// codewords) that the cleared modules may touch. Measured with zbar and
// zxing-cpp over texts of 3 to 300 characters and logos of 1 to 50 % in
// 1000 x 1000 pictures (bench/logo_readability.py): both read every
// symbol up to 0.875 and began to fail above 1; half leaves the other half
// of the correction for print, wear and the camera.
inline constexpr double kLargestLogoShare = 0.5;

// The modules of a square bitmap of `bitmapSide` modules (quiet zone
// included) that `look`'s logo covers in the saved picture, rounded out to
// whole modules and grown by one module on each side, within the bitmap.
// Empty without a logo, or when the picture has no valid size.
TRect LogoModules(const TSymbolLook& look, int bitmapSide);

// What clearing `modules` (symbol coordinates, no quiet zone) costs a
// symbol laid out as `layout`.
struct TLogoCost {
    bool touchesFunctionPattern = false;
    // The most codewords touched in one block over what a block corrects.
    double share = 0;
};
TLogoCost LogoCostOf(const TSymbolCodewords& layout, TRect modules);

// The version a symbol with the look's logo is made in, and whether its
// logo stays readable there.
struct TLogoFit {
    int version = 1;  // at least this version (1 without a logo: as the data asks)
    // The cleared modules miss every function pattern and stay within
    // kLargestLogoShare of what the level corrects. When no version up to
    // 40 gives that, this is false (its picture may not be read) and the
    // version is the first whose function patterns the logo misses, or the
    // smallest for the data when there is none.
    bool withinCorrection = true;
};

// The fit of `text` under `look`: the smallest version, from the one the
// data needs up to 40, in which the logo is within correction. Throws
// DataTooLongError when the text fits no symbol.
TLogoFit LogoFitFor(const TSymbolLook& look, const std::u16string& text);

// Clears the modules of `bitmap` (MakeModuleBitmap's, in the look's margin
// and level) under the look's logo (LogoModules) to `background`, all but
// those of function patterns: where the logo cannot miss them, they stay
// as they are beneath it.
void ClearUnderLogo(const TSymbolLook& look, TRgbImage& bitmap, TColor background);

} // namespace plenquor
