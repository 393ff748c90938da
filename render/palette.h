#pragma once
// Reduction of a picture to at most 256 colours, for GIF.
#include "render/picture.h"

#include <vector>

namespace plenquor {

struct TIndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // one palette index per pixel, rows top to bottom
    std::vector<TColor> palette;   // at most 256 entries
};

// A picture of at most 256 colours keeps them exactly (a symbol stays two
// colours); one with more is quantised to 256 with Floyd-Steinberg error
// diffusion. Throws Error when the quantiser fails (out of memory).
TIndexedImage ReduceToPalette(const TRgbImage& image);

} // namespace plenquor
