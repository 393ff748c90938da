#pragma once
// The look of every picture of a list: how the text is encoded, the margin,
// the colour, the output size and the prepared logo. A plain value: copies
// are cheap (the logo is shared, never changed once made), and one look is
// read by any number of threads at once.
#include "qr/qr_symbol.h"
#include "render/geometry.h"
#include "render/picture.h"

#include <memory>

namespace plenquor {

// The output size as the "Image Size" group sets it.
struct TOutputSizeSetting {
    TSizeMode mode = TSizeMode::kFixedSize;
    int width = 1000;
    int height = 1000;
    int pixelsPerModule = 10;
};

struct TSymbolLook {
    TQRCodeEncoding encoding = qrAuto;
    int margin = 1;                    // quiet zone, modules on each side
    TColor color = 0;                  // dark modules, 0x00BBGGRR
    TQRECLevel level = TQRECLevel::L;  // error correction
    TOutputSizeSetting size;
    int logoRatio = 30;                // percent of the output's sides
    // The logo resampled for the output size once, or null for none.
    std::shared_ptr<const TRgbaImage> scaledLogo;

    // The picture size for a module bitmap of this look.
    TPictureSize OutputSizeFor(const TRgbImage& bitmap) const;
};

} // namespace plenquor
