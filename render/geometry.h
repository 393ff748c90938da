#pragma once
// Where the symbol and the logo land, in the preview and in the saved
// picture. The products are formed in extended precision and truncated, so
// a product a hair below a whole number loses that pixel, as on screen.
#include "render/picture_size.h"

namespace plenquor {

// Left and top inside, right and bottom outside.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const TRect&) const = default;
};

enum class TSizeMode {
    kFixedSize,        // width W and height H as entered
    kPixelsPerModule,  // P pixels for every module of the bitmap
};

// The saved picture's size: W x H, or P times the bitmap's sides. The
// products are exact; RequireValidPictureSize tells whether they can be made.
TPictureSize OutputSize(TSizeMode mode, int width, int height, int pixelsPerModule,
                        int bitmapWidth, int bitmapHeight);

// The box the symbol is stretched into in a preview of boxWidth x boxHeight:
// the top-left corner, as large as the shorter side allows. Empty for an
// empty bitmap.
TRect PreviewSymbolRect(int boxWidth, int boxHeight, int bitmapWidth, int bitmapHeight);

// The size the logo is resampled to for an output of `output`: `ratio`
// percent of each side, rounded half to even. A side may come out 0 or
// negative. `output` must be a valid picture size.
TPictureSize ScaledLogoSize(TPictureSize output, int ratio);

// Where a resampled logo of logoWidth x logoHeight is drawn over the saved
// picture of width x height, centred.
TRect OutputLogoRect(int width, int height, int logoWidth, int logoHeight, int ratio);

// Where the same logo is drawn over a preview of boxWidth x boxHeight,
// centred on the square in the top-left corner that holds the symbol.
TRect PreviewLogoRect(int boxWidth, int boxHeight, int logoWidth, int logoHeight, int ratio);

} // namespace plenquor
