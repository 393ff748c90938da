#pragma once
// The logo laid over the symbol: read from a PNG file and resampled once to
// the box it fills.
#include "render/picture.h"

#include <filesystem>
#include <string_view>

namespace plenquor {

// The largest logo file the program reads: 100 megapixels (400 MB as RGBA).
constexpr int64_t kMaxLogoPixels = 100'000'000;

// Reads a PNG file of any colour type and depth as 8-bit RGBA; a file
// without alpha comes out opaque, 16-bit samples are rounded to 8 bits, and
// the colours change only when the file states a gamma of its own (a gAMA
// chunk without an sRGB chunk). Throws FileError naming the file when it
// cannot be read or is not a PNG picture the program can use.
TRgbaImage LoadPngLogo(const std::filesystem::path& file);

// The same for PNG bytes already read from `file`, which errors name.
TRgbaImage DecodePngLogo(std::string_view bytes, const std::filesystem::path& file);

// The logo resampled to width x height with the cubic Mitchell-Netravali
// filter (B = C = 1/3), the two sides scaled independently, the colours
// weighted by alpha so transparent pixels do not bleed into their
// neighbours. Throws Error when the size is not a valid picture size or the
// memory for it cannot be had.
TRgbaImage ResizePngImage(const TRgbaImage& source, int width, int height);

} // namespace plenquor
