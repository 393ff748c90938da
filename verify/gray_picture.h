#pragma once
// A picture as a scanner sees it: one brightness byte per pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plenquor {

struct TGrayPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, 0 black, 255 white
    // Where the decoder knows it: 1 for each row equal to the row above,
    // else 0, so a row need not be read again. Empty when not known.
    std::vector<uint8_t> sameAsAbove;

    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(width) * y; }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(width) * y; }
};

// Brightness of a colour, with the weights of ITU-R BT.601 in 1/256ths.
inline uint8_t GrayOf(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

// A brightness laid with opacity `alpha` over white paper.
inline uint8_t OverWhite(uint8_t gray, uint8_t alpha) {
    return static_cast<uint8_t>((gray * alpha + 255 * (255 - alpha) + 127) / 255);
}

} // namespace plenquor
