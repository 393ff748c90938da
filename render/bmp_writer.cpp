/*
 * Writes a 24-bit uncompressed BMP: the 14-byte file header and 40-byte info header are built
 * little-endian in HeaderBytes and sent to the sink in one write, then the pixel rows follow
 * bottom up, each turned from RGB to BGR and padded to four bytes.
 */
#include "render/bmp_writer.h"

#include "core/errors.h"
#include "render/resolution.h"

#include <cstdint>
#include <vector>

namespace plenquor {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Appends little-endian values, as the format stores them.
class HeaderBytes {
public:
    void U16(uint32_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    const std::vector<uint8_t>& bytes() const { return FBytes; }

private:
    void Put(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) FBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    std::vector<uint8_t> FBytes;
};

} // namespace

void WriteBmp(const TRgbImage& image, TByteSink& out, int dotsPerInch) {
    // Three bytes per pixel rounded up to a multiple of four, in 64 bits so that large pictures
    // cannot overflow before the size check; width 5 gives 15, rounded to 16.
    const uint64_t rowSize = (uint64_t{3} * image.width + 3) / 4 * 4;
    const uint64_t pixelBytes = rowSize * image.height;
    const uint64_t fileSize = kFileHeaderSize + kInfoHeaderSize + pixelBytes;
    // The header's size fields are 32-bit, so a larger file is refused before any byte is written.
    if (fileSize > UINT32_MAX) {
        throw FileError("Cannot write the bitmap file \"" + out.file().string() +
                            "\": the picture is too large for the BMP format.",
                        out.file());
    }
    HeaderBytes header;
    header.U16(0x4D42);  // "BM"
    header.U32(static_cast<uint32_t>(fileSize));
    header.U32(0);  // reserved
    header.U32(kFileHeaderSize + kInfoHeaderSize);
    header.U32(kInfoHeaderSize);
    header.U32(static_cast<uint32_t>(image.width));
    header.U32(static_cast<uint32_t>(image.height));  // positive: bottom row first
    header.U16(1);   // planes
    header.U16(24);  // bits per pixel
    header.U32(0);   // BI_RGB, uncompressed
    header.U32(static_cast<uint32_t>(pixelBytes));
    const uint32_t perMetre = dotsPerInch != 0 ? PixelsPerMetre(dotsPerInch) : 0;  // 0: not given
    header.U32(perMetre);  // horizontal resolution
    header.U32(perMetre);  // vertical resolution
    header.U32(0);  // colours used: no palette
    header.U32(0);  // important colours: all
    out.Write(header.bytes().data(), header.bytes().size());

    // Zeroed once: the padding bytes past 3 * width are never written, so every row's padding goes
    // out as zeros.
    std::vector<uint8_t> row(rowSize, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* in = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            row[3 * x] = in[3 * x + 2];  // stored blue, green, red
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
        out.Write(row.data(), row.size());
    }
}

} // namespace plenquor
