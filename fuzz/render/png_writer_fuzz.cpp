// Fuzzes the PNG writer with rasters built from the input: a size, a small
// palette, then rows painted as stretches of those colours or repeated from
// the row above, as stretched symbols and logos are. Property: the file
// reads back to exactly the raster, by hand over zlib (every CRC and the
// Adler-32 checked) and with libpng.
#include "fuzz/fuzz_check.h"
#include "render/png/png_writer.h"
#include "tests/support/png_decoders.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace {

// The input read byte by byte; zeros once it runs out.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    uint8_t Next() { return FAt < FSize ? FData[FAt++] : 0; }
    bool AtEnd() const { return FAt >= FSize; }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FAt = 0;
};

plenquor::TRgbImage RasterFrom(ByteReader& in) {
    const int wide = in.Next();
    // Now and then rows longer than one call of the run matcher.
    const int width = 1 + (wide & 0x80 ? (wide << 8 | in.Next()) % 24000 : in.Next() % 300);
    const int height = 1 + in.Next() % 64;
    uint8_t palette[4][3];
    for (auto& color : palette)
        for (uint8_t& channel : color) channel = in.Next();

    plenquor::TRgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.row(y);
        const uint8_t op = in.Next();
        if (y > 0 && op < 96) {
            std::copy(row - image.stride(), row, row);
            continue;
        }
        for (int x = 0; x < width;) {
            const uint8_t paint = in.AtEnd() ? static_cast<uint8_t>(x * 7 + y) : in.Next();
            const int length = 1 + (paint >> 2) * (op & 0x0F);
            for (int end = std::min(width, x + length); x < end; ++x) {
                std::copy(palette[paint & 3], palette[paint & 3] + 3, image.at(x, y));
                if (op >= 240) image.at(x, y)[x % 3] ^= static_cast<uint8_t>(x * 31 + y);  // a little noise
            }
        }
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plenquor;
    ByteReader in(data, size);
    const TRgbImage image = RasterFrom(in);
    std::vector<uint8_t> file;
    EncodePng(image, [&](const uint8_t* bytes, size_t count) { file.insert(file.end(), bytes, bytes + count); });
    const testing::RgbRaster expected{image.width, image.height, image.pixels};
    try {
        fuzz::Require(testing::DecodePngByHand(file) == expected);
        fuzz::Require(testing::DecodePngWithLibpng(file) == expected);
    } catch (const std::exception&) {
        fuzz::Require(false);
    }
    return 0;
}
