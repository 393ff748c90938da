#pragma once
// Two independent readings of a PNG file held in memory, for checking the
// PNG writer: one by hand (every chunk CRC checked, zlib's own inflate of
// the image data, the row filters undone here), one by libpng.
#include <cstdint>
#include <span>
#include <vector>

namespace plenquor::testing {

struct RgbRaster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, red, green, blue
    bool operator==(const RgbRaster&) const = default;
};

// Accepts only 8-bit truecolour without interlacing, the one kind the
// writer makes. Throws std::runtime_error saying what is wrong: a bad
// signature or CRC, a broken zlib stream (its Adler-32 included), data too
// short or too long, an unknown filter type.
RgbRaster DecodePngByHand(std::span<const uint8_t> file);

// Throws std::runtime_error with libpng's message.
RgbRaster DecodePngWithLibpng(std::span<const uint8_t> file);

} // namespace plenquor::testing
