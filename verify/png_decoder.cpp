#include "verify/png_decoder.h"

#include "verify/picture_decode_error.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace plenquor {
namespace {

// What libpng's callbacks see. Plain data only: libpng leaves a failing
// call by longjmp, which must not skip a destructor.
struct ReadState {
    const char* data;
    size_t size;
    size_t offset;
    char message[200];
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (count > state->size - state->offset) png_error(png, "the file ends early");
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    bool interlaced = false;
    size_t storedRowBytes = 0;  // as compressed, before any transformation
};

// Reads the chunks before the pixels and asks for 8-bit samples: grey,
// grey and alpha, RGB or RGBA.
bool ReadHeader(png_structp png, png_infop info, Header& header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    header.storedRowBytes = png_get_rowbytes(png, info);
    png_set_expand(png);  // palette to RGB, low depths to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    header.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_read_update_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.channels = png_get_channels(png, info);
    return true;
}

void RowToGray(const uint8_t* in, int channels, int width, uint8_t* out) {
    switch (channels) {
        case 1: std::memcpy(out, in, static_cast<size_t>(width)); break;
        case 2:
            for (int x = 0; x < width; ++x, in += 2) out[x] = OverWhite(in[0], in[1]);
            break;
        case 3:
            for (int x = 0; x < width; ++x, in += 3) out[x] = GrayOf(in[0], in[1], in[2]);
            break;
        default:
            for (int x = 0; x < width; ++x, in += 4) out[x] = OverWhite(GrayOf(in[0], in[1], in[2]), in[3]);
            break;
    }
}

// The rows one at a time, then the chunks after them, so every checksum is
// checked. The picture grows row by row: a file that claims a large size
// but ends early fails before it costs the memory.
bool ReadRows(png_structp png, png_infop info, const Header& header, uint8_t* row, TGrayPicture& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    const size_t width = header.width;
    for (png_uint_32 y = 0; y < header.height; ++y) {
        png_read_row(png, row, nullptr);
        picture.pixels.resize(picture.pixels.size() + width);
        RowToGray(row, header.channels, static_cast<int>(width), picture.pixels.data() + width * y);
    }
    png_read_end(png, info);
    return true;
}

// Frees libpng's structures however the reading ends.
struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

[[noreturn]] void Fail(const char* reason) { FailDecoding("PNG", reason); }

} // namespace

TGrayPicture DecodePng(std::string_view bytes) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        Fail("the file does not start as a PNG file does");
    ReadState state{bytes.data(), bytes.size(), 0, {}};
    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (structs.png == nullptr) Fail("libpng cannot start");
    structs.info = png_create_info_struct(structs.png);
    if (structs.info == nullptr) Fail("libpng cannot start");
    png_set_read_fn(structs.png, &state, ReadBytes);
    // The CRC-32 of every chunk already covers each compressed byte, so a
    // damaged file is caught without zlib's Adler-32 over the pixels, a
    // tenth of the decoding time.
    png_set_option(structs.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);

    Header header;
    if (!ReadHeader(structs.png, structs.info, header)) Fail(state.message);
    RequireDecodableSize(header.width, header.height, "PNG");
    if (header.interlaced) Fail("interlaced pictures are not read");
    // Deflate packs at most 1032 bytes into one; each row has a filter byte.
    RequireDataFor(uint64_t{header.height} * (header.storedRowBytes + 1), bytes.size(), 1032, "PNG");

    TGrayPicture picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.pixels.reserve(std::min<size_t>(size_t{header.width} * header.height, size_t{1} << 22));
    std::string row(size_t{header.width} * header.channels, '\0');
    if (!ReadRows(structs.png, structs.info, header, reinterpret_cast<uint8_t*>(row.data()), picture))
        Fail(state.message);
    return picture;
}

} // namespace plenquor
