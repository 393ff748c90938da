#pragma once
// The look of every picture of a list: how the text is encoded, the margin,
// the colour, the output size and the prepared logo. A plain value: copies
// are cheap (the logo is shared, never changed once made), and one look is
// read by any number of threads at once.
#include "qr/qr_symbol.h"
#include "render/geometry.h"
#include "render/look_defaults.h"
#include "render/picture.h"

#include <memory>

namespace plenquor {

// The output size as the "Image Size" group sets it.
struct TOutputSizeSetting {
    TSizeMode mode = TSizeMode::kFixedSize;
    int width = look::kWidth;
    int height = look::kHeight;
    int pixelsPerModule = look::kPixelsPerModule;
};

struct TSymbolLook {
    TQRCodeEncoding encoding = look::kEncoding;
    int margin = look::kMargin;        // quiet zone, modules on each side
    TColor color = look::kColor;       // dark modules, 0x00BBGGRR
    TQRECLevel level = look::kLevel;   // error correction
    TOutputSizeSetting size;
    int logoRatio = look::kLogoRatio;  // percent of the output's sides
    // The logo resampled for the output size once, or null for none.
    std::shared_ptr<const TRgbaImage> scaledLogo;

    // The picture size for a module bitmap of this look.
    TPictureSize OutputSizeFor(const TRgbImage& bitmap) const;
};

} // namespace plenquor
