#include "render/logo.h"

#include "core/errors.h"
#include "tests/support/picture_readers.h"
#include "tests/support/source_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {
namespace {

using testing::TempFolder;
using testing::WriteTestPng;

std::vector<uint8_t> PixelsOf(const TRgbaImage& image) { return image.pixels; }

// PNG files built chunk by chunk, so a test chooses the sample depth, the
// colour type and the colour chunks exactly, independent of any writer.
std::string BigEndian32(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(std::string_view type, std::string_view body) {
    std::string typeAndBody = std::string(type) + std::string(body);
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typeAndBody.data()), static_cast<uInt>(typeAndBody.size())));
    return BigEndian32(static_cast<uint32_t>(body.size())) + typeAndBody + BigEndian32(crc);
}

std::string GammaChunk(uint32_t gammaTimes100000) { return Chunk("gAMA", BigEndian32(gammaTimes100000)); }
std::string SrgbChunk() { return Chunk("sRGB", std::string(1, '\0')); }

int ChannelsOf(int colorType) { return colorType == 0 ? 1 : colorType == 2 ? 3 : colorType == 4 ? 2 : 4; }

// One sample as the file stores it: one byte at depth 8, two big-endian
// bytes at depth 16.
std::string Sample(uint16_t value, int depth) {
    return depth == 16 ? std::string{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}
                       : std::string(1, static_cast<char>(value));
}

struct PngParts {
    std::string signatureAndHeader, beforeData, data, end;
    std::string Bytes() const { return signatureAndHeader + beforeData + data + end; }
};

// `samples` are rows top to bottom, in the file's depth (0..255 at depth 8).
PngParts BuildPng(int width, int height, int depth, int colorType, const std::vector<uint16_t>& samples,
                  const std::string& chunksBeforeData = "") {
    const size_t rowSamples = static_cast<size_t>(width) * ChannelsOf(colorType);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        for (size_t i = 0; i < rowSamples; ++i) raw += Sample(samples.at(y * rowSamples + i), depth);
    }
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(raw.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK) {
        ADD_FAILURE() << "zlib refused the test pixels";
    }
    const std::string header = BigEndian32(static_cast<uint32_t>(width)) +
                               BigEndian32(static_cast<uint32_t>(height)) +
                               std::string{static_cast<char>(depth), static_cast<char>(colorType), 0, 0, 0};
    return {std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header), chunksBeforeData,
            Chunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)),
            Chunk("IEND", "")};
}

// The 8-bit samples widened the way a 16-bit file holds the same colour.
std::vector<uint16_t> Widened(const std::vector<uint16_t>& samples8) {
    std::vector<uint16_t> samples16;
    for (uint16_t value : samples8) samples16.push_back(static_cast<uint16_t>(value * 0x101));
    return samples16;
}

TEST(LoadPngLogo, EveryColourTypeBecomesRgba) {
    const TempFolder folder;
    struct Case {
        int channels;
        std::vector<uint8_t> stored;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {4, {255, 0, 0, 128, 0, 0, 255, 0}, {255, 0, 0, 128, 0, 0, 255, 0}},
        {3, {10, 20, 30, 40, 50, 60}, {10, 20, 30, 255, 40, 50, 60, 255}},  // no alpha: opaque
        {1, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
    };
    for (const auto& c : cases) {
        const auto file = folder / ("logo" + std::to_string(c.channels) + ".png");
        WriteTestPng(file, 2, 1, c.channels, c.stored);
        const TRgbaImage logo = LoadPngLogo(file);
        EXPECT_EQ(logo.width, 2);
        EXPECT_EQ(logo.height, 1);
        EXPECT_EQ(PixelsOf(logo), c.expected) << c.channels << " channels";
    }
}

TEST(LoadPngLogo, ReadsEveryKindOfPng) {
    // Small files of each colour type and depth, interlaced too; they also
    // seed the fuzzer. The expected pixel is the last one of the picture.
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint8_t> lastPixel;
    };
    const Case cases[] = {
        {"rgb_2x2.png", 2, 2, {255, 255, 255, 255}},
        {"rgba_3x1.png", 3, 1, {0, 0, 255, 0}},
        {"gray_1x1.png", 1, 1, {77, 77, 77, 255}},
        {"gray_alpha_2x1.png", 2, 1, {200, 200, 200, 0}},
        {"palette_trns_2x2.png", 2, 2, {255, 0, 0, 255}},
        {"gray1bit_8x1.png", 8, 1, {0, 0, 0, 255}},
        {"interlaced_3x3.png", 3, 3, {200, 200, 50, 255}},
        {"rgba16_1x1.png", 1, 1, {255, 0, 0, 128}},  // 16 bits a sample: FFFF 0000 0000 8000
        {"rgb16_2x2.png", 2, 2, {16, 32, 48, 255}},
        {"gray16_trns_2x1.png", 2, 1, {153, 153, 153, 255}},
        {"rgba16_interlaced_3x3.png", 3, 3, {200, 50, 100, 128}},
        {"rgb16_srgb_1x1.png", 1, 1, {128, 64, 192, 255}},
        {"rgba16_gamma1_1x1.png", 1, 1, {186, 136, 224, 128}},  // linear light shown on an sRGB screen
        {"palette_gamma_2x1.png", 2, 1, {0, 186, 255, 255}},
        {"text_bad_crc_no_end_2x1.png", 2, 1, {40, 50, 60, 255}},
    };
    const std::filesystem::path seeds = testing::SourceFolder() / "fuzz/seeds/png_logo";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRgbaImage logo = LoadPngLogo(seeds / c.name);
        ASSERT_EQ(logo.width, c.width);
        ASSERT_EQ(logo.height, c.height);
        const uint8_t* last = logo.at(c.width - 1, c.height - 1);
        EXPECT_EQ(std::vector<uint8_t>(last, last + 4), c.lastPixel);
    }
    EXPECT_THROW(LoadPngLogo(seeds / "truncated.png"), FileError);
}

TEST(LoadPngLogo, AFileThatIsNoPngGivesAnErrorNamingIt) {
    const TempFolder folder;
    WriteTestPng(folder / "good.png", 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 90));
    const std::string good = folder.Read("good.png");
    const std::pair<const char*, std::string> cases[] = {
        {"text.png", "this is not a picture"},
        {"empty.png", ""},
        {"truncated.png", good.substr(0, good.size() / 2)},
        {"jpeg.png", "\xFF\xD8\xFF\xE0\x00\x10JFIF"},
    };
    for (const auto& [name, bytes] : cases) {
        const auto file = folder.Write(name, bytes);
        try {
            LoadPngLogo(file);
            ADD_FAILURE() << name << " was accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), file);
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadPngLogo(folder / "missing.png"), FileError);
}

// The same colours stored with 8 and with 16 bits a sample read back alike:
// a 16-bit file without colour chunks is not taken as linear light.
struct DepthCase {
    const char* name;
    int colorType;
    std::vector<uint16_t> samples8;  // two pixels
    bool firstPixelIsColourKey;      // a tRNS chunk names the first pixel's colour
    std::vector<uint8_t> expected;
};

void PrintTo(const DepthCase& c, std::ostream* out) { *out << c.name; }

class LogoDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(LogoDepth, SixteenBitFileReadsAsItsEightBitCounterpart) {
    const DepthCase& c = GetParam();
    for (int depth : {8, 16}) {
        SCOPED_TRACE(depth);
        const std::vector<uint16_t> samples = depth == 16 ? Widened(c.samples8) : c.samples8;
        std::string key;
        for (int i = 0; c.firstPixelIsColourKey && i < ChannelsOf(c.colorType); ++i) key += Sample(samples[i], 16);
        const std::string chunks = key.empty() ? "" : Chunk("tRNS", key);
        const TRgbaImage logo = DecodePngLogo(BuildPng(2, 1, depth, c.colorType, samples, chunks).Bytes(), "logo.png");
        ASSERT_EQ(logo.width, 2);
        ASSERT_EQ(logo.height, 1);
        EXPECT_EQ(PixelsOf(logo), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DecodePngLogo, LogoDepth,
    ::testing::Values(
        DepthCase{"rgb", 2, {128, 64, 192, 16, 255, 0}, false, {128, 64, 192, 255, 16, 255, 0, 255}},
        DepthCase{"rgba", 6, {128, 64, 192, 128, 250, 5, 90, 255}, false, {128, 64, 192, 128, 250, 5, 90, 255}},
        DepthCase{"gray", 0, {77, 240}, false, {77, 77, 77, 255, 240, 240, 240, 255}},
        DepthCase{"gray_alpha", 4, {200, 51, 13, 0}, false, {200, 200, 200, 51, 13, 13, 13, 0}},
        DepthCase{"rgb_colour_key", 2, {128, 64, 192, 16, 255, 0}, true, {128, 64, 192, 0, 16, 255, 0, 255}},
        DepthCase{"gray_colour_key", 0, {77, 240}, true, {77, 77, 77, 0, 240, 240, 240, 255}}),
    [](const ::testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// The colours change only when the file asks for it with a gamma of its own;
// an sRGB chunk, or a gamma equal to the output's, leaves them as stored.
// Alpha never changes.
struct GammaCase {
    const char* name;
    int depth;
    std::string chunks;
    double fileGamma;  // 0: the colours are to stay as stored
};

void PrintTo(const GammaCase& c, std::ostream* out) { *out << c.name; }

class LogoGamma : public ::testing::TestWithParam<GammaCase> {};

TEST_P(LogoGamma, ColoursChangeOnlyForTheFilesOwnGamma) {
    const GammaCase& c = GetParam();
    const std::vector<uint16_t> samples8 = {128, 64, 192, 128};
    const std::vector<uint16_t> samples = c.depth == 16 ? Widened(samples8) : samples8;
    const TRgbaImage logo = DecodePngLogo(BuildPng(1, 1, c.depth, 6, samples, c.chunks).Bytes(), "logo.png");
    ASSERT_EQ(logo.pixels.size(), 4u);
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        const double stored = samples8[channel] / 255.0;
        // Decoded for a display of gamma 2.2, as sRGB output is approximated.
        const double shown = c.fileGamma == 0 ? stored : std::pow(stored, 1 / (c.fileGamma * 2.2));
        EXPECT_NEAR(logo.pixels[channel], 255 * shown, 1.0);
    }
    EXPECT_EQ(logo.pixels[3], 128);
}

INSTANTIATE_TEST_SUITE_P(
    DecodePngLogo, LogoGamma,
    ::testing::Values(GammaCase{"linear_16bit", 16, GammaChunk(100000), 1.0},
                      GammaCase{"linear_8bit", 8, GammaChunk(100000), 1.0},
                      GammaCase{"gamma_1_8_16bit", 16, GammaChunk(55556), 0.55556},
                      GammaCase{"gamma_2_2_16bit", 16, GammaChunk(45455), 0},
                      GammaCase{"srgb_16bit", 16, SrgbChunk(), 0},
                      GammaCase{"srgb_overrides_gamma_16bit", 16, GammaChunk(100000) + SrgbChunk(), 0}),
    [](const ::testing::TestParamInfo<GammaCase>& info) { return std::string(info.param.name); });

// Damage a picture is read despite, as long as the pixels are intact: a
// wrong checksum on a chunk the program does not use, a missing end chunk,
// a private chunk. A wrong checksum on the header or the image data means
// the pixels cannot be trusted.
TEST(DecodePngLogo, ToleratesDamageOutsideThePixels) {
    const PngParts good = BuildPng(2, 1, 8, 2, {10, 20, 30, 40, 50, 60}, Chunk("tEXt", std::string("Title\0x", 7)));
    const auto withBadCrc = [](std::string chunk) {
        chunk.back() = static_cast<char>(chunk.back() ^ 0x55);
        return chunk;
    };
    const std::string signature = good.signatureAndHeader.substr(0, 8);
    const std::string header = good.signatureAndHeader.substr(8);
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"intact", good.Bytes(), true},
        {"text chunk checksum", signature + header + withBadCrc(good.beforeData) + good.data + good.end, true},
        {"no end chunk", signature + header + good.beforeData + good.data, true},
        {"private chunk", signature + header + Chunk("prVt", "private") + good.data + good.end, true},
        {"header checksum", signature + withBadCrc(header) + good.beforeData + good.data + good.end, false},
        {"image data checksum", signature + header + good.beforeData + withBadCrc(good.data) + good.end, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const TRgbaImage logo = DecodePngLogo(c.bytes, "logo.png");
            EXPECT_TRUE(c.readable) << "accepted";
            EXPECT_EQ(PixelsOf(logo), (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
        } catch (const FileError& e) {
            EXPECT_FALSE(c.readable) << e.what();
            EXPECT_EQ(e.path(), "logo.png");
        }
    }
}

// Headers no logo may have are refused from the header alone: these files
// carry no pixel data, so reading any would fail with another message.
TEST(DecodePngLogo, RefusesAbsurdSizesFromTheHeader) {
    struct Case {
        const char* name;
        uint32_t width, height;
        std::string reason;  // part of the message; empty: any reason
    };
    const Case cases[] = {
        {"over 100 megapixels", 20000, 6000, "20000 x 6000 pixels, more than the 100 megapixels"},
        {"one side too long", 2'000'000, 1, ""},
        {"largest header", 0x7FFFFFFF, 0x7FFFFFFF, ""},
        {"no pixels", 0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = BigEndian32(c.width) + BigEndian32(c.height) + std::string{8, 6, 0, 0, 0};
        const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
                                  Chunk("IDAT", std::string(4, '\0')) + Chunk("IEND", "");
        try {
            DecodePngLogo(bytes, "huge.png");
            ADD_FAILURE() << "accepted";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), "huge.png");
            const std::string message = e.what();
            EXPECT_NE(message.find("\"huge.png\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(ResizePngImage, SidesScaleIndependently) {
    TRgbaImage wide(40, 10);
    std::fill(wide.pixels.begin(), wide.pixels.end(), 200);
    const TRgbaImage square = ResizePngImage(wide, 30, 30);
    EXPECT_EQ(square.width, 30);
    EXPECT_EQ(square.height, 30);
    // A flat picture stays flat under the filter.
    for (uint8_t value : square.pixels) ASSERT_EQ(value, 200);
}

TEST(ResizePngImage, TransparentColoursDoNotBleedIntoTheLogo) {
    // Left half transparent green, right half opaque red: weighted by alpha,
    // no green reaches any visible pixel.
    TRgbaImage logo(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = logo.at(x, y);
            const bool visible = x >= 4;
            p[0] = visible ? 255 : 0;
            p[1] = visible ? 0 : 255;
            p[2] = 0;
            p[3] = visible ? 255 : 0;
        }
    const TRgbaImage resized = ResizePngImage(logo, 20, 13);
    int partlyVisible = 0;
    for (int y = 0; y < resized.height; ++y)
        for (int x = 0; x < resized.width; ++x) {
            const uint8_t* p = resized.at(x, y);
            if (p[3] == 0) continue;
            if (p[3] < 255) ++partlyVisible;
            EXPECT_LE(p[1], 1) << x << "," << y << " alpha " << int(p[3]);
            EXPECT_GE(p[0], 250) << x << "," << y;
        }
    EXPECT_GT(partlyVisible, 0);  // the edge is smoothed, not cut
}

TEST(ResizePngImage, RefusesASizeWithoutPixels) {
    const TRgbaImage logo(4, 4);
    EXPECT_THROW(ResizePngImage(logo, 0, 5), Error);
    EXPECT_THROW(ResizePngImage(logo, 5, -1), Error);
}

} // namespace
} // namespace plenquor
