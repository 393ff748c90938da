/*
 * Decodes a 24-bit uncompressed BMP into a gray picture after checking each header field against
 * the file's real length. Header integers are little-endian and read byte by byte, so neither
 * alignment nor the host's byte order matters. A positive stored height means the rows are stored
 * bottom up, a negative one top down. Each stored row is padded to a multiple of four bytes, and
 * every pixel becomes gray from its stored blue, green and red bytes.
 */
#include "verify/bmp_decoder.h"

#include "verify/picture_decode_error.h"

#include <cstdint>
#include <string>

namespace plenquor {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; later versions are longer

[[noreturn]] void Fail(const std::string& reason) { FailDecoding("BMP", reason); }

uint32_t U32At(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    // Byte 3 is shifted in first, so byte 0 ends up lowest.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

uint16_t U16At(std::string_view bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

} // namespace

TGrayPicture DecodeBmp(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) Fail("the file is shorter than its headers");
    if (bytes[0] != 'B' || bytes[1] != 'M') Fail("the file does not start as a BMP file does");
    if (U32At(bytes, 2) != bytes.size())
        Fail("the file states " + std::to_string(U32At(bytes, 2)) + " bytes but has " + std::to_string(bytes.size()));
    const uint32_t pixelOffset = U32At(bytes, 10);
    const uint32_t infoSize = U32At(bytes, 14);
    // Bounding infoSize by what follows the file header keeps kFileHeaderSize + infoSize within
    // the file size in the next check.
    if (infoSize < kInfoHeaderSize || infoSize > bytes.size() - kFileHeaderSize) Fail("the info header's size is wrong");
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > bytes.size()) Fail("the pixels' offset is wrong");

    const auto width = static_cast<int32_t>(U32At(bytes, 18));
    const auto storedHeight = static_cast<int32_t>(U32At(bytes, 22));
    const bool bottomUp = storedHeight > 0;
    // Negating in 64 bits keeps the most negative 32-bit height from overflowing.
    const int64_t height = bottomUp ? int64_t{storedHeight} : -int64_t{storedHeight};
    if (U16At(bytes, 26) != 1) Fail("the number of planes is not 1");
    if (U16At(bytes, 28) != 24) Fail("only 24 bits per pixel are read, the file has " + std::to_string(U16At(bytes, 28)));
    if (U32At(bytes, 30) != 0) Fail("only uncompressed pixels are read");
    RequireDecodableSize(width, height, "BMP");

    // Rows round up to four bytes: a width of 5 gives 15 bytes, padded to 16.
    const uint64_t rowSize = (uint64_t{3} * static_cast<uint32_t>(width) + 3) / 4 * 4;
    if (rowSize * static_cast<uint64_t>(height) > bytes.size() - pixelOffset)
        Fail("the file ends before its last row of pixels");

    TGrayPicture picture;
    picture.width = width;
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < picture.height; ++y) {
        // Picture row 0 is the top, which in a bottom-up file is the last row stored.
        const int stored = bottomUp ? picture.height - 1 - y : y;
        const auto* in = reinterpret_cast<const uint8_t*>(bytes.data() + pixelOffset + rowSize * stored);
        uint8_t* out = picture.row(y);
        for (int x = 0; x < width; ++x, in += 3) out[x] = GrayOf(in[2], in[1], in[0]);  // stored blue, green, red
    }
    return picture;
}

} // namespace plenquor
