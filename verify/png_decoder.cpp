/*
 * Decodes a PNG held in memory into a grey picture. DecodePng walks the chunks in order and checks
 * each one's CRC. It reads IHDR into a Header and PLTE and tRNS into Colours, and gathers the IDAT
 * data either as a view of the single chunk or joined into one string. The stream is inflated by a
 * per-thread libdeflate decompressor into rows of one filter byte plus rowBytes. Each row is then
 * unfiltered against the row above and turned into brightness by RowConverter, except rows that
 * repeat the one above, which are copied and marked in sameAsAbove.
 */
#include "verify/png_decoder.h"

#include "verify/picture_decode_error.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plenquor {
namespace {

// Every failure in this file goes through FailDecoding under the name PNG, and FailDecoding does
// not return.
[[noreturn]] void Fail(std::string_view reason) { FailDecoding("PNG", reason); }

// Chunk lengths, CRCs and IHDR sizes are stored most significant byte first, so the bytes 00 00 01
// 02 give 258.
uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint16_t BigEndian16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

// The IHDR fields plus the row layout derived from them, which Unfilter, RowConverter and the row
// loop in DecodePng all read.
struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int depth = 0;
    int colorType = 0;
    int channels = 0;
    size_t rowBytes = 0;       // without the filter byte
    size_t bytesPerPixel = 0;  // the distance the filters look back, at least 1
};

// Parses the 13-byte IHDR body. fileBytes is the whole file's size and is used to bound how much
// pixel data the stated size may demand.
Header ReadHeader(const uint8_t* data, uint32_t length, size_t fileBytes) {
    if (length != 13) Fail("the IHDR chunk has the wrong length");
    Header header;
    header.width = BigEndian32(data);
    header.height = BigEndian32(data + 4);
    header.depth = data[8];
    header.colorType = data[9];
    const int depth = header.depth;
    bool valid = false;
    // Each colour type allows only certain depths. channels counts the samples per pixel, and a
    // palette index counts as one.
    switch (header.colorType) {
        case 0: header.channels = 1; valid = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
        case 2: header.channels = 3; valid = depth == 8 || depth == 16; break;
        case 3: header.channels = 1; valid = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
        case 4: header.channels = 2; valid = depth == 8 || depth == 16; break;
        case 6: header.channels = 4; valid = depth == 8 || depth == 16; break;
        default: break;
    }
    if (!valid) Fail("the IHDR chunk states an invalid colour type and bit depth");
    if (data[10] != 0) Fail("the IHDR chunk states an unknown compression method");
    if (data[11] != 0) Fail("the IHDR chunk states an unknown filter method");
    if (data[12] > 1) Fail("the IHDR chunk states an unknown interlace method");
    // The size is refused before anything of it is allocated.
    RequireDecodableSize(header.width, header.height, "PNG");
    // Interlace method 1 passes the check above but is not decoded, so the file is refused after
    // its size has been checked.
    if (data[12] != 0) Fail("interlaced pictures are not read");
    const uint64_t bitsPerPixel = uint64_t(header.channels) * depth;
    // For example, a grey row 10 pixels wide at depth 2 holds 20 bits, which is (20 + 7) / 8 = 3
    // bytes. RGB at depth 16 is 48 bits, which is 6 bytes per pixel.
    header.rowBytes = static_cast<size_t>((header.width * bitsPerPixel + 7) / 8);
    // Below 8 bits per pixel the filters look back one whole byte.
    header.bytesPerPixel = static_cast<size_t>(bitsPerPixel < 8 ? 1 : bitsPerPixel / 8);
    // Deflate packs at most 1032 bytes into one; each row has a filter byte.
    RequireDataFor(uint64_t{header.height} * (header.rowBytes + 1), fileBytes, 1032, "PNG");
    return header;
}

// What the chunks before the pixels say about colours and transparency.
struct Colours {
    bool hasPalette = false;
    std::array<uint8_t, 256 * 3> palette{};  // entries past the stated ones black, as libpng has them
    // The alpha of each palette entry. Entries past the tRNS data stay opaque at 255.
    std::array<uint8_t, 256> paletteAlpha;
    bool hasKey = false;                      // tRNS for grey or RGB: one colour fully transparent
    // The transparent colour's samples, masked to the depth. A grey picture uses only key[0].
    uint16_t key[3] = {0, 0, 0};
    Colours() { paletteAlpha.fill(255); }
};

// The length is checked for every colour type, but the palette is stored only for an indexed
// picture.
void ReadPalette(const uint8_t* data, uint32_t length, const Header& header, Colours& colours) {
    if (length == 0 || length % 3 != 0 || length > 256 * 3) Fail("the PLTE chunk has an invalid length");
    // Grey pictures have no use for a palette; for RGB it is only a suggestion.
    if (header.colorType != 3) return;
    std::memcpy(colours.palette.data(), data, length);
    colours.hasPalette = true;
}

// For grey or RGB, tRNS sets the single transparent key. For an indexed picture it sets the alpha
// of the first `length` entries and requires PLTE to have been read already.
void ReadTransparency(const uint8_t* data, uint32_t length, const Header& header, Colours& colours) {
    switch (header.colorType) {
        case 0:
            if (length != 2) Fail("the tRNS chunk has the wrong length");
            colours.key[0] = BigEndian16(data);
            break;
        case 2:
            if (length != 6) Fail("the tRNS chunk has the wrong length");
            for (int i = 0; i < 3; ++i) colours.key[i] = BigEndian16(data + 2 * i);
            break;
        case 3:
            if (!colours.hasPalette) Fail("the tRNS chunk comes before the palette");
            if (length > 256) Fail("the tRNS chunk has the wrong length");
            std::memcpy(colours.paletteAlpha.data(), data, length);
            return;
        default:
            return;  // a picture with an alpha channel needs none; libpng ignores it too
    }
    // Only the bits of the stated depth count, as in libpng.
    const uint16_t mask = header.depth == 16 ? 0xFFFF : static_cast<uint16_t>((1u << header.depth) - 1);
    for (uint16_t& sample : colours.key) sample &= mask;
    colours.hasKey = true;
}

// Predicts from whichever neighbour lies nearest to left + up - upLeft, with ties going to left
// and then to up. For example, with left 10, up 20 and upLeft 15 the estimate is 15 and the
// distances are 5, 5 and 0, so upLeft is chosen.
uint8_t Paeth(uint8_t left, uint8_t up, uint8_t upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one row's filter in place; `above` is the row before, unfiltered,
// or zeros for the first row.
void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* above, size_t length, size_t bpp) {
    switch (filter) {
        case 0: break;
        case 1:
            // The 8-bit RGB case of Sub. The length check keeps the three-byte steps inside the
            // row.
            if (bpp == 3 && length % 3 == 0) {
                // RGB: the pixel to the left held in registers, not read back.
                uint8_t red = row[0], green = row[1], blue = row[2];
                for (size_t i = 3; i < length; i += 3) {
                    row[i] = red = static_cast<uint8_t>(row[i] + red);
                    row[i + 1] = green = static_cast<uint8_t>(row[i + 1] + green);
                    row[i + 2] = blue = static_cast<uint8_t>(row[i + 2] + blue);
                }
                break;
            }
            for (size_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
            break;
        case 3:
            for (size_t i = 0; i < bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
            // The sum is taken in int, so it cannot wrap before the halving: 200 and 100 give 150.
            for (size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + above[i]) >> 1));
            break;
        case 4:
            // With left and upper-left taken as zero, Paeth always yields up, so only up is added.
            for (size_t i = 0; i < bpp && i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + above[i]);
            for (size_t i = bpp; i < length; ++i)
                row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - bpp], above[i], above[i - bpp]));
            break;
        // A filter type above 4 ends decoding, with the type given in the reason.
        default: Fail("a row has an unknown filter type " + std::to_string(filter));
    }
}

// The common case on its own: with no aliasing between the rows the
// compiler can vectorise it.
void RgbToGray(const uint8_t* __restrict in, uint8_t* __restrict out, size_t width) {
    for (size_t x = 0; x < width; ++x) out[x] = GrayOf(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
}

// One unfiltered row to brightness, with libpng's expansion of low depths,
// its dropping of the low byte of 16-bit samples, and transparency laid
// over white.
class RowConverter {
public:
    // For indexed pictures, each of the 256 possible indices gets its brightness over white once,
    // so each pixel then costs one table lookup. Indices past the stated palette come out black at
    // their alpha.
    RowConverter(const Header& header, const Colours& colours) : header_(header), colours_(colours) {
        if (header.colorType == 3) {
            for (int i = 0; i < 256; ++i) {
                const uint8_t* rgb = &colours.palette[3 * i];
                paletteGray_[i] = OverWhite(GrayOf(rgb[0], rgb[1], rgb[2]), colours.paletteAlpha[i]);
            }
        }
    }

    // `in` is the unfiltered row without its filter byte, and `out` receives width bytes.
    void operator()(const uint8_t* in, uint8_t* out) const {
        const size_t width = header_.width;
        const int depth = header_.depth;
        const bool key = colours_.hasKey;
        // Depths 1, 2 and 4 pack several samples into a byte, with the first pixel in the high
        // bits. For example, at depth 2 pixel x = 1 sits at shift 4.
        if (depth < 8) {
            const int perByte = 8 / depth;
            const unsigned mask = (1u << depth) - 1;
            // Spreads grey over 0 to 255: 255 for depth 1, 85 for depth 2 and 17 for depth 4. A
            // grey sample equal to the key becomes white.
            const unsigned scale = 255 / mask;
            for (size_t x = 0; x < width; ++x) {
                const int shift = 8 - depth * (1 + static_cast<int>(x % perByte));
                const unsigned sample = (in[x / perByte] >> shift) & mask;
                if (header_.colorType == 3) out[x] = paletteGray_[sample];
                else out[x] = key && sample == colours_.key[0] ? 255 : static_cast<uint8_t>(sample * scale);
            }
            return;
        }
        // For 16-bit samples the brightness uses only in[0], the high byte, while Sample compares
        // the full value with the key.
        const size_t step = depth / 8;  // the high byte of each sample comes first
        switch (header_.colorType) {
            case 0:
                for (size_t x = 0; x < width; ++x, in += step)
                    out[x] = key && Sample(in) == colours_.key[0] ? 255 : in[0];
                break;
            case 3:
                for (size_t x = 0; x < width; ++x) out[x] = paletteGray_[in[x]];
                break;
            case 4:
                // Grey with alpha: in[step] is the alpha, or its high byte at depth 16.
                for (size_t x = 0; x < width; ++x, in += 2 * step) out[x] = OverWhite(in[0], in[step]);
                break;
            case 2:
                // 8-bit RGB with no key takes the vectorised path.
                if (!key && step == 1) {
                    RgbToGray(in, out, width);
                    break;
                }
                for (size_t x = 0; x < width; ++x, in += 3 * step) {
                    const bool clear = key && Sample(in) == colours_.key[0] && Sample(in + step) == colours_.key[1] &&
                                       Sample(in + 2 * step) == colours_.key[2];
                    out[x] = clear ? 255 : GrayOf(in[0], in[step], in[2 * step]);
                }
                break;
            // Colour type 6, RGBA, the only type ReadHeader lets through that is not handled
            // above.
            default:
                for (size_t x = 0; x < width; ++x, in += 4 * step)
                    out[x] = OverWhite(GrayOf(in[0], in[step], in[2 * step]), in[3 * step]);
                break;
        }
    }

private:
    // The full sample, for comparing with the tRNS key, which is stored at the full depth.
    uint16_t Sample(const uint8_t* in) const { return header_.depth == 16 ? BigEndian16(in) : in[0]; }

    // These are references, so the Header and Colours must outlive the converter, as they do in
    // DecodePng.
    const Header& header_;
    const Colours& colours_;
    std::array<uint8_t, 256> paletteGray_{};
};

// One decompressor per thread: its tables are kept between pictures.
libdeflate_decompressor* Decompressor() {
    struct Free {
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    // Created on the thread's first call and freed when the thread ends. If creation failed, the
    // null is kept, so every later call on that thread fails as well.
    thread_local std::unique_ptr<libdeflate_decompressor, Free> decompressor(libdeflate_alloc_decompressor());
    if (decompressor == nullptr) Fail("there is not enough memory to inflate the pixels");
    return decompressor.get();
}

// Inflates the zlib stream to exactly `size` bytes. Too much output, too little output or input
// left over each fail with their own reason.
void Inflate(std::string_view stream, uint8_t* out, size_t size) {
    size_t consumed = 0, produced = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(Decompressor(), stream.data(), stream.size(), out, size, &consumed, &produced);
    switch (result) {
        case LIBDEFLATE_SUCCESS: break;
        case LIBDEFLATE_INSUFFICIENT_SPACE: Fail("the compressed pixels are more than the stated size holds");
        default: Fail("the compressed pixel data are damaged or cut short");
    }
    if (produced != size) Fail("the compressed pixels are fewer than the stated size holds");
    if (consumed != stream.size()) Fail("other data follow the compressed pixels");
}

// Room for the inflated pixels. Up to a few megabytes it is kept for the
// thread's next picture, which then costs neither an allocation nor
// clearing; a larger one is freed with the picture.
class TInflatedPixels {
public:
    // Requests of up to kKept bytes share one thread-local vector that only grows, so it holds
    // whatever the last picture left. DecodePng overwrites all `size` bytes through Inflate, which
    // fails unless it produces exactly that many.
    explicit TInflatedPixels(size_t size) {
        constexpr size_t kKept = 16 * 1024 * 1024;
        thread_local std::vector<uint8_t> kept;
        if (size <= kKept) {
            if (kept.size() < size) kept.resize(size);
            FData = kept.data();
        } else {
            FOwn.resize(size);
            FData = FOwn.data();
        }
    }
    uint8_t* data() { return FData; }

private:
    std::vector<uint8_t> FOwn;
    uint8_t* FData = nullptr;
};

// Whether all `size` bytes are zero, 64 bytes at a time.
bool AllZero(const uint8_t* bytes, size_t size) {
    size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        uint64_t words[8];
        // Copying through memcpy reads whole words without depending on the alignment of `bytes`.
        std::memcpy(words, bytes + i, 64);
        uint64_t any = 0;
        for (const uint64_t word : words) any |= word;
        if (any != 0) return false;
    }
    uint8_t any = 0;
    for (; i < size; ++i) any |= bytes[i];
    return any == 0;
}

// The eight bytes every PNG file begins with.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

// Each chunk is a 4-byte length, a 4-byte type, the data, and a 4-byte CRC over the type and data,
// which is why 12 bytes surround each chunk's data.
TGrayPicture DecodePng(std::string_view bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        Fail("the file does not start as a PNG file does");
    const auto* file = reinterpret_cast<const uint8_t*>(bytes.data());
    Header header;
    Colours colours;
    bool sawHeader = false, sawEnd = false;
    enum class Pixels { kBefore, kInside, kAfter } pixels = Pixels::kBefore;
    std::string_view firstIdat;  // most files have one: used in place
    std::string joined;          // the others' data joined

    for (size_t at = 8; !sawEnd;) {
        // bytes.size() - at cannot underflow, because `at` only moves past chunks already known to
        // fit.
        if (bytes.size() - at < 12) Fail(at == bytes.size() ? "the file ends before its IEND chunk" : "the file ends early");
        const uint32_t length = BigEndian32(file + at);
        // PNG lengths stay at or below 2^31 - 1, which also keeps size_t{length} + 12 from
        // overflowing.
        if (length > 0x7FFFFFFF) Fail("a chunk states an invalid length");
        if (bytes.size() - at - 12 < length) Fail("the file ends early");
        const uint8_t* type = file + at + 4;
        const uint8_t* data = type + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (libdeflate_crc32(0, type, size_t{length} + 4) != BigEndian32(data + length))
            Fail("the checksum of the " + name + " chunk is wrong");
        at += size_t{length} + 12;

        // IHDR must come first, so `header` is filled before any other chunk reads it.
        if (!sawHeader && name != "IHDR") Fail("the file does not start with an IHDR chunk");
        if (name == "IHDR") {
            if (sawHeader) Fail("the file has two IHDR chunks");
            header = ReadHeader(data, length, bytes.size());
            sawHeader = true;
        } else if (name == "IDAT") {
            // IDAT chunks must be consecutive: any other chunk after one moves the state to
            // kAfter.
            if (pixels == Pixels::kAfter) Fail("the IDAT chunks are not all in a row");
            if (pixels == Pixels::kBefore && header.colorType == 3 && !colours.hasPalette)
                Fail("the palette is missing");
            const std::string_view chunk(reinterpret_cast<const char*>(data), length);
            if (pixels == Pixels::kBefore) {
                firstIdat = chunk;
            } else {
                // The first IDAT stays a view into `bytes` until a second one appears, and only
                // then is it copied, so a file with one IDAT inflates straight from the file.
                if (joined.empty()) joined = firstIdat;
                joined += chunk;
            }
            pixels = Pixels::kInside;
        } else {
            if (pixels == Pixels::kInside) pixels = Pixels::kAfter;
            if (name == "IEND") {
                sawEnd = true;
            } else if (name == "PLTE") {
                if (pixels != Pixels::kBefore) Fail("the PLTE chunk follows the pixels");
                if (colours.hasPalette) Fail("the file has two PLTE chunks");
                ReadPalette(data, length, header, colours);
            } else if (name == "tRNS") {
                // A tRNS after the pixels is ignored, and a later tRNS before them overwrites an
                // earlier one.
                if (pixels == Pixels::kBefore) ReadTransparency(data, length, header, colours);
            } else if ((type[0] & 0x20) == 0) {
                Fail("the file has a critical chunk " + name + " that is not known");
            }
        }
    }
    if (pixels == Pixels::kBefore) Fail("the file has no IDAT chunk");

    const size_t stride = header.rowBytes + 1;
    TInflatedPixels raw(stride * header.height);
    Inflate(joined.empty() ? firstIdat : std::string_view(joined), raw.data(), stride * header.height);

    TGrayPicture picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.pixels.resize(size_t{header.width} * header.height);
    picture.sameAsAbove.assign(header.height, 0);
    // A row of zeros stands in for the row above the first row.
    const std::vector<uint8_t> zeros(header.rowBytes + header.bytesPerPixel, 0);
    const RowConverter convert(header, colours);
    const uint8_t* above = zeros.data();
    for (size_t y = 0; y < header.height; ++y) {
        uint8_t* row = raw.data() + y * stride;
        // A row that repeats the one above (filter Up, nothing added) has
        // its brightness too; the row above stays the one the next row's
        // filter refers to.
        if (y != 0 && row[0] == 2 && AllZero(row + 1, header.rowBytes)) {
            std::memcpy(picture.row(static_cast<int>(y)), picture.row(static_cast<int>(y) - 1), header.width);
            picture.sameAsAbove[y] = 1;
            continue;
        }
        // The row is unfiltered in place inside raw, so `above` points at reconstructed bytes for
        // the next row.
        Unfilter(row[0], row + 1, above, header.rowBytes, header.bytesPerPixel);
        convert(row + 1, picture.row(static_cast<int>(y)));
        above = row + 1;
    }
    return picture;
}

} // namespace plenquor
