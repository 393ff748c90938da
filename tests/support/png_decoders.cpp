/*
 * Holds two independent PNG decoders whose results tests can compare. DecodePngByHand walks the
 * chunks, checks each CRC and joins the IDAT data. It inflates that data with zlib into exactly
 * the expected length and undoes the row filters; it accepts only 8-bit truecolour without
 * interlacing. DecodePngWithLibpng has libpng's simplified API convert any PNG to RGB. Both return
 * an RgbRaster of packed 8-bit RGB rows.
 */
#include "tests/support/png_decoders.h"

#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace plenquor::testing {
namespace {

// PNG stores lengths, sizes and CRCs big-endian.
uint32_t BigEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// With the one spare byte, a stream exactly one byte too long ends with produced = expected+1 and
// fails the length check. A longer one fills the buffer before its end and fails as a broken
// stream.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& stream, size_t expected) {
    std::vector<uint8_t> out(expected + 1);  // one spare byte shows data that is too long
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("inflateInit failed");
    z.next_in = const_cast<uint8_t*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    const size_t produced = out.size() - z.avail_out;
    // Input left over after Z_STREAM_END means bytes follow the zlib stream.
    const uInt unused = z.avail_in;
    // The message is copied before inflateEnd, which releases the state z.msg may point into.
    const std::string message = z.msg != nullptr ? z.msg : "";
    inflateEnd(&z);
    if (result != Z_STREAM_END) throw std::runtime_error("zlib stream broken: " + std::to_string(result) + " " + message);
    if (unused != 0) throw std::runtime_error("bytes after the zlib stream");
    if (produced != expected) throw std::runtime_error("image data of the wrong length");
    out.resize(expected);
    return out;
}

// Ties favour left, then up. For left 10, up 20 and upLeft 15 the estimate is 15, the distances
// are 5, 5 and 0, and the result is 15.
uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the five PNG row filters, each by its textbook definition.
RgbRaster Unfilter(const std::vector<uint8_t>& data, int width, int height) {
    // Each input row has one filter-type byte before its width*3 data bytes.
    const size_t stride = static_cast<size_t>(width) * 3;
    RgbRaster raster{width, height, std::vector<uint8_t>(stride * height)};
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = data.data() + y * (stride + 1);
        uint8_t* row = raster.rgb.data() + y * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The left and upper-left neighbours are the same channel one pixel back, at three
            // bytes. Neighbours outside the image count as 0.
            const int left = i >= 3 ? row[i - 3] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upLeft = above != nullptr && i >= 3 ? above[i - 3] : 0;
            int predicted = 0;
            switch (in[0]) {
            case 0: break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            // The average rounds down.
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: throw std::runtime_error("unknown filter type " + std::to_string(in[0]));
            }
            // The cast wraps the sum modulo 256, so 250 plus a prediction of 10 gives 4.
            row[i] = static_cast<uint8_t>(in[1 + i] + predicted);
        }
    }
    return raster;
}

} // namespace

RgbRaster DecodePngByHand(std::span<const uint8_t> file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        throw std::runtime_error("not a PNG signature");
    int width = 0, height = 0;
    std::vector<uint8_t> stream;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        // The checks subtract from the remaining size, so a large chunk length cannot overflow the
        // sum. The 12 bytes are the length, type and CRC fields.
        if (file.size() - at < 12) throw std::runtime_error("chunk cut short");
        const uint32_t length = BigEndian(&file[at]);
        if (file.size() - at - 12 < length) throw std::runtime_error("chunk cut short");
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data but not the length.
        const uLong crc = crc32(crc32(0, &file[at + 4], 4), data, length);
        if (crc != BigEndian(data + length)) throw std::runtime_error(type + ": CRC wrong");
        if (type == "IHDR") {
            if (length != 13) throw std::runtime_error("IHDR of the wrong length");
            width = static_cast<int>(BigEndian(data));
            height = static_cast<int>(BigEndian(data + 4));
            // Bit depth must be 8 and colour type 2, with compression, filter and interlace
            // methods 0.
            if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                throw std::runtime_error("not 8-bit truecolour without interlacing");
        } else if (type == "IDAT") {
            // All IDAT data is joined into one zlib stream, and chunks of other types are checked
            // for their CRC but otherwise skipped.
            stream.insert(stream.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
            // IEND must end the file exactly.
            if (at + 12 != file.size()) throw std::runtime_error("bytes after IEND");
        }
        at += 12 + length;
    }
    if (width <= 0 || height <= 0) throw std::runtime_error("no IHDR");
    const size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
    // The expected length is the row bytes times the height; a 2×2 image needs (2*3+1)*2 = 14
    // bytes.
    return Unfilter(Inflate(stream, rowBytes * height), width, height);
}

RgbRaster DecodePngWithLibpng(std::span<const uint8_t> file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw std::runtime_error(std::string("libpng: ") + image.message);
    // Setting the format between begin and finish makes libpng convert the image to 8-bit RGB, and
    // PNG_IMAGE_SIZE then sizes the buffer for that format.
    image.format = PNG_FORMAT_RGB;
    RgbRaster raster{static_cast<int>(image.width), static_cast<int>(image.height),
                     std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, raster.rgb.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error("libpng: " + message);
    }
    return raster;
}

} // namespace plenquor::testing
