/*
 * Checks that a picture size gives every module at least one pixel, throwing Error with both sizes
 * when it does not.
 */
#include "render/symbol_fit.h"

#include "core/errors.h"
#include "qr/version.h"

#include <string>

namespace plenquor {

void RequireSizeHoldsSymbol(const TSymbolLook& look, const TRgbImage& bitmap, TPictureFormat format) {
    // Only a fixed size in a raster format can shrink modules below a pixel; pixels per module and
    // vector output return at once.
    if (look.size.mode != TSizeMode::kFixedSize || IsVectorFormat(format)) return;
    const TPictureSize size = look.OutputSizeFor(bitmap);
    if (size.width >= bitmap.width && size.height >= bitmap.height) return;
    throw Error("The picture size " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                " is too small for its symbol of " + std::to_string(bitmap.width) + " x " +
                std::to_string(bitmap.height) + " modules (margin included): every module needs a pixel at least.");
}

void RequireSizeHoldsSmallestSymbol(TPictureSize size, int margin, const std::string& origin) {
    // Version 1's side plus the quiet zone on both sides: 21 modules and a margin of 4 give 29.
    const int smallest = TVersion::GetVersionForNumber(1)->GetDimensionForVersion() + 2 * margin;
    if (size.width >= smallest && size.height >= smallest) return;
    throw Error("The picture size " + std::to_string(size.width) + " x " + std::to_string(size.height) + " (" +
                origin + ") is smaller than the smallest symbol with this margin, " + std::to_string(smallest) +
                " x " + std::to_string(smallest) + " modules: every module needs a pixel at least.");
}

} // namespace plenquor
