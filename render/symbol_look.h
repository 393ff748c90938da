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
#include "render/scaled_logo.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
    TColor background = kWhite;        // light modules and the quiet zone
    // Opacity, 255 opaque: kept by PNG, SVG and PDF; the other formats
    // have no transparency and write the colours opaque.
    uint8_t colorAlpha = 255;
    uint8_t backgroundAlpha = 255;
    TQRECLevel level = look::kLevel;   // error correction
    TOutputSizeSetting size;
    int logoRatio = look::kLogoRatio;  // percent of the output's sides
    // The logo resampled for the output size once, or null for none.
    std::shared_ptr<const TScaledLogo> scaledLogo;
    // The resolution files state (PNG, JPEG, BMP; the page size of a PDF),
    // or 0 for none: then the files are as they always were.
    int dotsPerInch = 0;
    // The program that writes the files, as SVG, PDF and EPS name their
    // creator ("Plenquor 1.0.0.0"); empty: none named.
    std::string creator{};

    // The picture size for a module bitmap of this look.
    TPictureSize OutputSizeFor(const TRgbImage& bitmap) const;
    // Whether either colour is less than opaque.
    bool HasTransparency() const { return colorAlpha != 255 || backgroundAlpha != 255; }
    // The logo as resampled, or null.
    const TRgbaImage* ScaledLogoImage() const { return scaledLogo ? &scaledLogo->Image() : nullptr; }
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
    TColor background = kWhite;
    uint8_t colorAlpha = 255;
    uint8_t backgroundAlpha = 255;
    int dotsPerInch = 0;  // 0: none stated
    std::string creator{};  // see TSymbolLook::creator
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
std::shared_ptr<const TScaledLogo> ScaleLogoFor(const TRgbaImage& logo, TPictureSize output, int ratio);

} // namespace plenquor
