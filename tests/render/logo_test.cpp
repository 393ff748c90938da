#include "render/logo.h"

#include "core/errors.h"
#include "tests/support/picture_readers.h"
#include "tests/support/source_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>


namespace plenquor {
namespace {

using testing::TempFolder;
using testing::WriteTestPng;

std::vector<uint8_t> PixelsOf(const TRgbaImage& image) { return image.pixels; }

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
        {"rgba16_1x1.png", 1, 1, {}},  // 16 bits a sample: only the size is checked
    };
    const std::filesystem::path seeds = testing::SourceFolder() / "fuzz/seeds/png_logo";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRgbaImage logo = LoadPngLogo(seeds / c.name);
        ASSERT_EQ(logo.width, c.width);
        ASSERT_EQ(logo.height, c.height);
        if (c.lastPixel.empty()) continue;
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
