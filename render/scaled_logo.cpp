/*
 * Encodes the logo to PNG once, under call_once, and caches the bytes.
 */
#include "render/scaled_logo.h"

#include "render/rgba_png.h"

namespace plenquor {

const std::string& TScaledLogo::PngBytes() const {
    std::call_once(FPngOnce, [this] { FPng = EncodeRgbaPng(FImage); });
    return FPng;
}

} // namespace plenquor
