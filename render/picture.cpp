/*
 * Fills an RGB image with one colour by painting its first row and copying that row into each
 * other row.
 */
#include "render/picture.h"

#include <algorithm>

namespace plenquor {

void FillImage(TRgbImage& image, TColor color) {
    if (image.empty()) return;
    uint8_t* first = image.row(0);
    for (int x = 0; x < image.width; ++x) SetColorAt(first + 3 * x, color);
    for (int y = 1; y < image.height; ++y) std::copy_n(first, image.stride(), image.row(y));
}

} // namespace plenquor
