// The PNG reader over libdeflate against libpng: PNG files of every colour
// type, bit depth, transparency and row filter, written by libpng, must give
// the brightness libpng's own reading gives; damaged files fail saying why.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "verify/picture_decode_error.h"
#include "verify/png_decoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace plenquor {
namespace {

using ::testing::HasSubstr;

// --- libpng, writing and reading ------------------------------------------

void OnLibpngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnLibpngWarning(png_structp, png_const_charp) {}

// Write callback: the io pointer is the std::string that WritePng passes to png_set_write_fn, and
// each block libpng emits is appended to it, so the whole file builds up in memory.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Nothing is buffered here, because every block is already in the string when AppendBytes returns.
void FlushNothing(png_structp) {}

// One kind of test picture: colorType is a libpng PNG_COLOR_TYPE_* constant and depth is the bits
// per sample.
struct PngCase {
    const char* name;
    int colorType;
    int depth;
    bool transparency;  // tRNS: the first pixel's colour, or palette alphas
    bool interlaced = false;
};

// Gives the samples per pixel. Grey and palette both give 1, since a palette index is one sample.
int ChannelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        default: return 1;
    }
}

// Raw rows for a `width` x `height` picture: at low depths random bits, at
// 8 and 16 bits a few random pixel values mixed, so a tRNS colour recurs.
std::vector<std::string> RawRows(const PngCase& c, int width, int height, std::mt19937& random) {
    // For example, RGB at 16 bits is 3 * 16 = 48 bits per pixel.
    const size_t bitsPerPixel = size_t(ChannelsOf(c.colorType)) * c.depth;
    // Rounds up to whole bytes. Grey 1-bit at width 37 gives (37 + 7) / 8 = 5 bytes, and the last
    // 3 bits are padding.
    const size_t rowBytes = (width * bitsPerPixel + 7) / 8;
    std::vector<std::string> rows(height, std::string(rowBytes, '\0'));
    // Below 8 bits every byte is random. A tRNS key is then taken from the first pixel of row 0,
    // so at least that pixel matches it.
    if (c.depth < 8) {
        for (auto& row : rows)
            for (char& byte : row) byte = static_cast<char>(random());
        return rows;
    }
    // For example, 3 bytes for RGB 8-bit and 8 bytes for RGBA 16-bit.
    const size_t pixelBytes = bitsPerPixel / 8;
    // Each pixel copies one of five random values, so any value covers about a fifth of the pixels
    // and a key taken from the first pixel hits many of them.
    std::vector<std::string> values(5, std::string(pixelBytes, '\0'));
    for (auto& value : values)
        for (char& byte : value) byte = static_cast<char>(random());
    for (auto& row : rows)
        for (int x = 0; x < width; ++x) row.replace(x * pixelBytes, pixelBytes, values[random() % values.size()]);
    return rows;
}

// A PNG file written by libpng with every row filtered by `filters`, its
// image data in chunks of at most `idatBytes`.
std::string WritePng(const PngCase& c, int filters, int width, int height, unsigned seed, size_t idatBytes = 8192) {
    // The seed alone fixes the rows, palette and alphas, so the same seed rebuilds the same file.
    std::mt19937 random(seed);
    const std::vector<std::string> rows = RawRows(c, width, height, random);
    std::vector<png_color> palette(256);
    std::vector<png_byte> alphas(256);
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<png_byte>(random()), static_cast<png_byte>(random()), static_cast<png_byte>(random())};
        // Every third palette entry is fully transparent and the rest get random alphas, so both
        // cases occur.
        alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : random());
    }
    std::string file;
    // The error callback longjmps back to the setjmp below instead of returning.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnLibpngError, OnLibpngWarning);
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when OnLibpngError jumps back. The structs are then freed and an
    // exception is thrown in place of a half-written file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng cannot write the test picture");
    }
    png_set_write_fn(png, &file, AppendBytes, FlushNothing);
    // Caps each IDAT chunk at idatBytes of data. A value of 64 splits the image data over many
    // chunks, so the reader must join them.
    png_set_compression_buffer_size(png, idatBytes);
    png_set_IHDR(png, info, width, height, c.depth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A palette holds 1 << depth entries, for example 4 at 2 bits. Other colour types get 0, so no
    // PLTE chunk is written.
    const int entries = c.colorType == PNG_COLOR_TYPE_PALETTE ? 1 << c.depth : 0;
    if (entries > 0) png_set_PLTE(png, info, palette.data(), entries);
    if (c.transparency) {
        png_color_16 key{};
        // Reads sample i of the first pixel of row 0 as stored. At 16 bits it is a big-endian
        // pair, at 8 bits one byte, and below 8 bits the top depth bits of the first byte.
        const auto sample = [&](int i) {
            const auto* p = reinterpret_cast<const uint8_t*>(rows[0].data());
            return c.depth == 16 ? static_cast<png_uint_16>(p[2 * i] << 8 | p[2 * i + 1])
                                 : static_cast<png_uint_16>(c.depth == 8 ? p[i] : p[0] >> (8 - c.depth));
        };
        // Both gray and red are set, because libpng takes gray for grey pictures and red, green
        // and blue for RGB.
        key.gray = sample(0);
        key.red = sample(0);
        if (c.colorType == PNG_COLOR_TYPE_RGB) key.green = sample(1), key.blue = sample(2);
        // A palette gets alphas for its first two thirds: 16 * 2 / 3 = 10 entries at 4 bits, and
        // later entries stay opaque. Other colour types pass no alphas, only the key.
        png_set_tRNS(png, info, alphas.data(), entries > 0 ? entries * 2 / 3 : 0, &key);
    }
    // A single filter flag forces that filter on every row, while PNG_ALL_FILTERS lets libpng
    // choose per row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise. Every full row is handed over once per pass, and
    // libpng takes that pass's pixels from it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& row : rows) png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
    // Writes the closing chunks, IEND included.
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

// The read cursor for ReadBytes: the file and how many bytes of it are already consumed.
struct ReadState {
    const std::string* bytes;
    size_t offset;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Compares with the bytes left rather than offset + count, which cannot overflow. png_error
    // longjmps through OnLibpngError, so a short file throws in GrayByLibpng.
    if (count > state->bytes->size() - state->offset) png_error(png, "ends early");
    std::memcpy(out, state->bytes->data() + state->offset, count);
    state->offset += count;
}

// libpng's brightness of a file: samples expanded to 8 bits (tRNS to
// alpha), the low byte of 16-bit samples dropped, laid over white.
TGrayPicture GrayByLibpng(const std::string& bytes) {
    ReadState state{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnLibpngError, OnLibpngWarning);
    png_infop info = png_create_info_struct(png);
    TGrayPicture picture;
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng cannot read the test picture");
    }
    png_set_read_fn(png, &state, ReadBytes);
    png_read_info(png, info);
    // Expands palettes to RGB, low-depth grey to 8 bits and tRNS to an alpha channel. strip_16
    // keeps only the high byte of 16-bit samples.
    png_set_expand(png);
    png_set_strip_16(png);
    // Must follow the transforms, so that png_get_channels counts the output channels. For
    // example, a palette picture with tRNS becomes 4 channels.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    const int channels = png_get_channels(png, info);
    row.resize(size_t(picture.width) * channels);
    picture.pixels.resize(size_t(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        const uint8_t* in = row.data();
        for (int x = 0; x < picture.width; ++x, in += channels) {
            // Three or four channels are first mixed to one grey. With two or four channels the
            // last one is alpha, used to lay the grey over white.
            uint8_t gray = channels >= 3 ? GrayOf(in[0], in[1], in[2]) : in[0];
            if (channels == 2 || channels == 4) gray = OverWhite(gray, in[channels - 1]);
            picture.row(y)[x] = gray;
        }
    }
    png_read_end(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

// The picture kinds, none of them interlaced. tRNS appears only with grey, RGB and palette, as the
// alpha colour types carry their own alpha.
const PngCase kKinds[] = {
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false},
    {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false},
    {"grey 4-bit with tRNS", PNG_COLOR_TYPE_GRAY, 4, true},
    {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false},
    {"grey 8-bit with tRNS", PNG_COLOR_TYPE_GRAY, 8, true},
    {"grey 16-bit with tRNS", PNG_COLOR_TYPE_GRAY, 16, true},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false},
    {"RGB 8-bit with tRNS", PNG_COLOR_TYPE_RGB, 8, true},
    {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false},
    {"RGB 16-bit with tRNS", PNG_COLOR_TYPE_RGB, 16, true},
    {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1, false},
    {"palette 2-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 2, true},
    {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, false},
    {"palette 8-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 8, true},
    {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
    {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
};

// Six filter settings: each of the five filters alone, then all five.
const struct {
    const char* name;
    int filters;
} kFilters[] = {
    {"None", PNG_FILTER_NONE}, {"Sub", PNG_FILTER_SUB},     {"Up", PNG_FILTER_UP},
    {"Average", PNG_FILTER_AVG}, {"Paeth", PNG_FILTER_PAETH}, {"any filter", PNG_ALL_FILTERS},
};

// Builds 18 kinds x 6 filters x 3 sizes = 324 files and checks that DecodePng gives the same
// brightness libpng does.
TEST(PngDecoder, GivesLibpngsBrightnessForEveryKindAndFilter) {
    // Rises with every file, so all files differ yet a rerun repeats them.
    unsigned seed = 1;
    for (const PngCase& kind : kKinds) {
        for (const auto& filter : kFilters) {
            for (const auto& [width, height, idatBytes] :
                 {std::tuple{37, 23, size_t{8192}}, std::tuple{1, 5, size_t{8192}}, std::tuple{64, 9, size_t{64}}}) {
                SCOPED_TRACE(std::string(kind.name) + ", " + filter.name + ", " + std::to_string(width) + " x " +
                             std::to_string(height) + ", IDAT of " + std::to_string(idatBytes));
                const std::string file = WritePng(kind, filter.filters, width, height, seed++, idatBytes);
                const TGrayPicture expected = GrayByLibpng(file);
                const TGrayPicture decoded = DecodePng(file);
                // ASSERT stops before the pixel comparison when the sizes already differ.
                ASSERT_EQ(decoded.width, expected.width);
                ASSERT_EQ(decoded.height, expected.height);
                EXPECT_EQ(decoded.pixels, expected.pixels);
            }
        }
    }
}

// --- damaged files ----------------------------------------------------------

uint32_t BigEndian(const std::string& bytes, size_t at) {
    // The uint8_t casts keep a negative char from sign-extending into the upper bits.
    return uint32_t{uint8_t(bytes[at])} << 24 | uint32_t{uint8_t(bytes[at + 1])} << 16 |
           uint32_t{uint8_t(bytes[at + 2])} << 8 | uint8_t(bytes[at + 3]);
}

std::string BigEndianBytes(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

struct Chunk {
    std::string type;
    std::string data;
};

// Splits a file into chunks after the 8-byte signature. Each chunk takes 12 + length bytes, that
// is length, type, data and CRC; CRCs are dropped and a trailing piece under 12 bytes is ignored.
std::vector<Chunk> ChunksOf(const std::string& png) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size(); at += 12 + BigEndian(png, at))
        chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, BigEndian(png, at))});
    return chunks;
}

// A file of the chunks, each with its length and a CRC that matches.
std::string FileOf(const std::vector<Chunk>& chunks) {
    std::string file("\x89PNG\r\n\x1A\n", 8);
    for (const Chunk& chunk : chunks) {
        const std::string body = chunk.type + chunk.data;
        // The CRC covers the type and data but not the length, so every chunk written here has a
        // CRC that matches.
        file += BigEndianBytes(static_cast<uint32_t>(chunk.data.size())) + body +
                BigEndianBytes(static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    }
    return file;
}

// The chunks with every IDAT's data replaced by one IDAT of `zlibData`.
std::vector<Chunk> WithImageData(std::vector<Chunk> chunks, const std::string& zlibData) {
    std::vector<Chunk> out;
    for (Chunk& chunk : chunks) {
        if (chunk.type != "IDAT") out.push_back(std::move(chunk));
        else if (out.back().type != "IDAT") out.push_back({"IDAT", zlibData});
    }
    return out;
}

// Joins the IDAT data in file order, since one zlib stream is split across those chunks.
std::string ImageDataOf(const std::vector<Chunk>& chunks) {
    std::string data;
    for (const Chunk& chunk : chunks)
        if (chunk.type == "IDAT") data += chunk.data;
    return data;
}

// Throws unless inflating gives exactly size bytes. A stream holding more than size bytes fails in
// uncompress itself.
std::string Inflated(const std::string& zlibData, size_t size) {
    std::string out(size, '\0');
    uLongf length = size;
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(zlibData.data()),
                   zlibData.size()) != Z_OK || length != size)
        throw std::runtime_error("zlib cannot inflate the test picture");
    return out;
}

std::string Deflated(const std::string& raw) {
    // compressBound is zlib's worst case, so compress2 at level 9 always fits and the string is
    // then cut to the real length.
    std::string out(compressBound(raw.size()), '\0');
    uLongf length = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    out.resize(length);
    return out;
}

TEST(PngDecoder, DamagedFilesFailSayingWhy) {
    constexpr int kWidth = 40, kHeight = 30;
    const PngCase rgb{"RGB", PNG_COLOR_TYPE_RGB, 8, false};
    const std::string whole = WritePng(rgb, PNG_ALL_FILTERS, kWidth, kHeight, 7, 256);
    const std::vector<Chunk> chunks = ChunksOf(whole);
    const std::string zlibData = ImageDataOf(chunks);
    // Each row is a filter byte plus 3 * 40 sample bytes, so 30 * 121 = 3630 bytes in all.
    const std::string raw = Inflated(zlibData, kHeight * (3 * kWidth + 1));
    ASSERT_GT(std::count_if(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.type == "IDAT"; }), 1);

    // Rewrites the 13 bytes of IHDR, the first chunk: width, height, depth, colour type,
    // compression 0, filter 0, then interlace. FileOf gives it a CRC that matches, so only the
    // field values are wrong.
    const auto withHeader = [&](uint32_t width, uint32_t height, int depth, int colorType, int interlace) {
        std::vector<Chunk> out = chunks;
        out[0].data = BigEndianBytes(width) + BigEndianBytes(height) +
                      std::string{static_cast<char>(depth), static_cast<char>(colorType), 0, 0,
                                  static_cast<char>(interlace)};
        return FileOf(out);
    };
    // Copies the file minus every chunk of the given type, with the CRCs of the rest left
    // matching.
    const auto without = [&](const char* type) {
        std::vector<Chunk> out;
        for (const Chunk& chunk : chunks)
            if (chunk.type != type) out.push_back(chunk);
        return FileOf(out);
    };
    std::string rawBadFilter = raw;
    // Row 5's filter byte sits at offset 5 * 121 = 605. PNG defines filter types 0 to 4 only.
    rawBadFilter[5 * (3 * kWidth + 1)] = 5;
    std::string flipped = whole;
    // Most of this file is IDAT data, so the middle byte lies in an IDAT chunk.
    flipped[whole.size() / 2] ^= 0x10;
    std::vector<Chunk> unknownCritical = chunks;
    // An upper-case first letter marks a chunk as critical, so a reader must reject the unknown
    // ZZZZ. The lower-case first letter of zzZz marks it ancillary, so it can be skipped.
    unknownCritical.insert(unknownCritical.begin() + 1, Chunk{"ZZZZ", "data"});
    std::vector<Chunk> ancillary = chunks;
    ancillary.insert(ancillary.begin() + 1, Chunk{"zzZz", "data"});
    // An 8 x 8 palette picture made with seed 3. Its PLTE is removed below.
    const std::string palette = WritePng({"palette", PNG_COLOR_TYPE_PALETTE, 8, false}, PNG_FILTER_NONE, 8, 8, 3);
    // A tRNS grey beyond the depth's range: only its low bits count.
    std::vector<Chunk> wideKey = ChunksOf(WritePng({"grey", PNG_COLOR_TYPE_GRAY, 4, false}, PNG_FILTER_NONE, 16, 4, 5));
    // Inserted right after IHDR, ahead of the image data.
    wideKey.insert(wideKey.begin() + 1, Chunk{"tRNS", std::string("\x01\xF3", 2)});
    std::vector<Chunk> noPalette;
    for (const Chunk& chunk : ChunksOf(palette))
        if (chunk.type != "PLTE") noPalette.push_back(chunk);

    // Byte 17 of the file lies in IHDR's width, after 8 signature bytes, 4 length bytes and 4 type
    // bytes. The last byte of the file is IEND's CRC.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // empty: the file is read
    } cases[] = {
        {"whole", whole, ""},
        {"an unknown ancillary chunk", FileOf(ancillary), ""},
        {"a tRNS grey wider than the depth", FileOf(wideKey), ""},
        {"a byte flipped in the middle", flipped, "checksum of the IDAT chunk is wrong"},
        {"a byte flipped in IHDR", [&] { std::string b = whole; b[17] ^= 1; return b; }(),
         "checksum of the IHDR chunk is wrong"},
        {"a CRC flipped in IEND", [&] { std::string b = whole; b.back() ^= 1; return b; }(),
         "checksum of the IEND chunk is wrong"},
        {"cut inside an IDAT chunk", whole.substr(0, whole.size() / 2), "the file ends early"},
        {"cut after the signature", whole.substr(0, 8), "ends before its IEND chunk"},
        {"no IEND", without("IEND"), "ends before its IEND chunk"},
        {"no IDAT", without("IDAT"), "no IDAT chunk"},
        {"not starting with IHDR", FileOf({chunks.begin() + 1, chunks.end()}), "does not start with an IHDR"},
        {"a zlib stream cut short", FileOf(WithImageData(chunks, zlibData.substr(0, zlibData.size() - 9))),
         "damaged or cut short"},
        {"an Adler-32 that does not match",
         FileOf(WithImageData(chunks, zlibData.substr(0, zlibData.size() - 1) +
                                          static_cast<char>(zlibData.back() ^ 1))),
         "damaged or cut short"},
        {"bytes after the zlib stream", FileOf(WithImageData(chunks, zlibData + "xyz")), "other data follow"},
        {"a row too few", FileOf(WithImageData(chunks, Deflated(raw.substr(0, raw.size() - (3 * kWidth + 1))))),
         "fewer than the stated size"},
        {"a row too many", FileOf(WithImageData(chunks, Deflated(raw + raw.substr(0, 3 * kWidth + 1)))),
         "more than the stated size"},
        {"an unknown filter type", FileOf(WithImageData(chunks, Deflated(rawBadFilter))), "unknown filter type 5"},
        {"an unknown critical chunk", FileOf(unknownCritical), "critical chunk ZZZZ"},
        {"a palette picture without PLTE", FileOf(noPalette), "the palette is missing"},
        {"20000 x 20000 in IHDR", withHeader(20000, 20000, 8, 2, 0), "the file is too short for the size it states"},
        {"100000 x 100000 in IHDR", withHeader(100000, 100000, 8, 2, 0),
         "states a size of 100000 x 100000 pixels"},
        {"4294967295 x 1 in IHDR", withHeader(0xFFFFFFFF, 1, 8, 2, 0), "which no written picture has"},
        {"0 x 30 in IHDR", withHeader(0, 30, 8, 2, 0), "states a size of 0 x 30"},
        {"RGB at 4 bits", withHeader(kWidth, kHeight, 4, 2, 0), "invalid colour type and bit depth"},
        {"colour type 5", withHeader(kWidth, kHeight, 8, 5, 0), "invalid colour type and bit depth"},
        {"interlaced", WritePng({"RGB", PNG_COLOR_TYPE_RGB, 8, false, true}, PNG_ALL_FILTERS, 9, 9, 1),
         "interlaced pictures are not read"},
        {"not a PNG", "GIF89a and so on", "does not start as a PNG file does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reason means the file must read and match libpng.
        if (*c.reason == '\0') {
            EXPECT_EQ(DecodePng(c.bytes).pixels, GrayByLibpng(c.bytes).pixels);
            continue;
        }
        // Only PictureDecodeError is caught, so any other exception ends the test as a failure.
        try {
            DecodePng(c.bytes);
            ADD_FAILURE() << "read without complaint";
        } catch (const PictureDecodeError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
            // Every message must begin with "The PNG picture " and end with a full stop.
            EXPECT_THAT(error.what(), ::testing::StartsWith("The PNG picture "));
            EXPECT_THAT(error.what(), ::testing::EndsWith("."));
        }
    }
}

} // namespace
} // namespace plenquor
