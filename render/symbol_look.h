#pragma once
// The look of every picture of a list: how the text is encoded, the margin,
// the colour, the output size and the prepared logo. A plain value: copies
// are cheap (the logo is shared, never changed once made), and one look is
// read by any number of threads at once. MakeSymbolLook makes one from the
// options the window's menus and boxes or plenquor-batch's command line give.
#include "qr/qr_symbol.h"
#include "render/geometry.h"
#include "render/look_defaults.h"
#include "render/picture.h"

#include <filesystem>
#include <memory>
#include <optional>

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

// What a look is made from.
struct TSymbolLookOptions {
    TOutputSizeSetting size;
    TColor color = look::kColor;
    int margin = look::kMargin;
    TQRCodeEncoding encoding = look::kEncoding;
    // Nothing: look::LevelFor whether a logo is set.
    std::optional<TQRECLevel> level;
    std::filesystem::path logoFile;  // a PNG file, or empty for no logo
    int logoRatio = look::kLogoRatio;
};

// The look of `options`, its logo read from the file and resampled once to
// logoRatio percent of the output size. With pixels per module that size
// follows the symbol, so the logo is sized for a symbol of `symbolModules`
// modules a side, quiet zone included (the caller's choice, such as the
// first symbol of the list), and every picture places that one resample.
// The look has a logo file's level but no resampled logo when there is no
// such symbol, when the output size is not a valid picture size (saving
// then reports the size) or when the logo's box has no pixel. Throws
// FileError naming the logo file when it cannot be read as a PNG picture,
// and Error when the memory for the resample cannot be had.
TSymbolLook MakeSymbolLook(const TSymbolLookOptions& options, std::optional<int> symbolModules = std::nullopt);

// `logo` resampled to `ratio` percent of each side of `output`, or null when
// `output` is not a valid picture size or that box has no pixel.
std::shared_ptr<const TRgbaImage> ScaleLogoFor(const TRgbaImage& logo, TPictureSize output, int ratio);

} // namespace plenquor
