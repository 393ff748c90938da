/*
 * Builds a TSymbolLook from its options, copying each setting and, when a logo file is named,
 * loading it and resampling it once into a shared TScaledLogo. The error-correction level falls
 * back to look::LevelFor whether a logo is set. ScaleLogoFor returns null instead of resampling
 * when the output size or the logo box is not a valid picture size.
 */
#include "render/symbol_look.h"

#include "render/logo.h"

namespace plenquor {

TPictureSize TSymbolLook::OutputSizeFor(const TRgbImage& bitmap) const {
    return OutputSize(size.mode, size.width, size.height, size.pixelsPerModule, bitmap.width, bitmap.height);
}

TSymbolLook MakeSymbolLook(const TSymbolLookOptions& options, std::optional<int> symbolModules) {
    TSymbolLook result;
    result.encoding = options.encoding;
    result.margin = options.margin;
    result.color = options.color;
    result.background = options.background;
    result.colorAlpha = options.colorAlpha;
    result.backgroundAlpha = options.backgroundAlpha;
    result.dotsPerInch = options.dotsPerInch;
    result.creator = options.creator;
    result.size = options.size;
    result.logoRatio = options.logoRatio;
    const bool withLogo = !options.logoFile.empty();
    // An explicit level wins; otherwise the default depends only on whether a logo file was given.
    result.level = options.level.value_or(look::LevelFor(withLogo));
    if (withLogo) {
        // Without a symbol, pixels per module give no picture size (0 x 0).
        const int modules = symbolModules.value_or(0);
        const TOutputSizeSetting& size = options.size;
        result.scaledLogo = ScaleLogoFor(
            LoadPngLogo(options.logoFile),
            OutputSize(size.mode, size.width, size.height, size.pixelsPerModule, modules, modules), options.logoRatio);
    }
    return result;
}

std::shared_ptr<const TScaledLogo> ScaleLogoFor(const TRgbaImage& logo, TPictureSize output, int ratio) {
    // An invalid output leaves the look without a logo; saving later reports the size.
    if (!IsValidPictureSize(output)) return nullptr;
    const TPictureSize box = ScaledLogoSize(output, ratio);
    if (!IsValidPictureSize(box)) return nullptr;
    return std::make_shared<const TScaledLogo>(
        ResizePngImage(logo, static_cast<int>(box.width), static_cast<int>(box.height)));
}

} // namespace plenquor
