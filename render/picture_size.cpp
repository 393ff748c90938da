/*
 * Checks a requested picture size against the pixel limit, and turns a bad size into an Error
 * whose message names it.
 */
#include "render/picture_size.h"

#include "core/errors.h"

#include <string>

namespace plenquor {
namespace {

std::string Describe(TPictureSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

} // namespace

bool IsValidPictureSize(TPictureSize size) {
    // Dividing instead of multiplying keeps width times height from overflowing for huge field
    // values; width >= 1 is tested first, so the division never sees zero.
    return size.width >= 1 && size.height >= 1 && size.width <= kMaxPicturePixels &&
           size.height <= kMaxPicturePixels / size.width;
}

void RequireValidPictureSize(TPictureSize size) {
    if (size.width < 1 || size.height < 1) {
        throw Error("The picture size " + Describe(size) +
                    " is not possible: width and height must be at least 1 pixel.");
    }
    if (!IsValidPictureSize(size)) {
        throw Error("The picture size " + Describe(size) + " pixels is too large: a picture may have at most " +
                    std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels.");
    }
}

} // namespace plenquor
