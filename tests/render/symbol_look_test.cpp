/*
 * Checks MakeSymbolLook, which turns one set of picture options into a look: colour, margin,
 * encoding, error correction level and a logo resampled to the output. The first test sets up a
 * renderer window with the same options and compares its look field by field, scaled logo pixels
 * included. The other tests check the logo's resampled size for each size mode, the choice of
 * level when a logo is set, and the error for a logo file that cannot be read. Each test uses the
 * same small patterned logo written into a fresh folder.
 */
#include "render/symbol_look.h"

#include "core/errors.h"
#include "render/symbol_renderer.h"
#include "tests/support/picture_readers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A logo of many colours and alphas: a resample to another size gives other
// pixels, not just another size.
fs::path PatternLogo(const TempFolder& folder) {
    // 7 × 5 pixels with channels x * 40, y * 60 and (x + y) * 25, all below 256. Alpha is 90 where
    // (x + y) is a multiple of 3 and 255 elsewhere, so any resample changes pixel values.
    constexpr int kWidth = 7, kHeight = 5;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                                         static_cast<uint8_t>((x + y) * 25), static_cast<uint8_t>((x + y) % 3 ? 255 : 90)});
    testing::WriteTestPng(folder / "pattern.png", kWidth, kHeight, 4, pixels);
    return folder / "pattern.png";
}

// Compares every option field, then the scaled logos. Both looks need a logo or neither does, and
// with one the sizes and every pixel must match.
void ExpectSameLook(const TSymbolLook& actual, const TSymbolLook& expected) {
    EXPECT_EQ(actual.encoding, expected.encoding);
    EXPECT_EQ(actual.margin, expected.margin);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.size.mode, expected.size.mode);
    EXPECT_EQ(actual.size.width, expected.size.width);
    EXPECT_EQ(actual.size.height, expected.size.height);
    EXPECT_EQ(actual.size.pixelsPerModule, expected.size.pixelsPerModule);
    EXPECT_EQ(actual.logoRatio, expected.logoRatio);
    ASSERT_EQ(actual.scaledLogo == nullptr, expected.scaledLogo == nullptr);
    if (!expected.scaledLogo) return;
    EXPECT_EQ(actual.scaledLogo->Image().width, expected.scaledLogo->Image().width);
    EXPECT_EQ(actual.scaledLogo->Image().height, expected.scaledLogo->Image().height);
    EXPECT_EQ(actual.scaledLogo->Image().pixels, expected.scaledLogo->Image().pixels);
}

// A logo file in a folder of its own.
class MakeSymbolLookTest : public ::testing::Test {
protected:
    // Declared before logo, which is built from it in member order. Swapping the two would write
    // the logo through a folder not yet made.
    const TempFolder folder;
    const fs::path logo = PatternLogo(folder);
};

// The window's picture state and MakeSymbolLook make one look of the same
// options, so the window's folder save and plenquor-batch write the same
// files; with pixels per module the window sizes the logo for the symbol on
// show, and the function for a symbol of as many modules.
TEST_F(MakeSymbolLookTest, MakesTheLookOfTheWindowsPictureState) {
    using enum TSizeMode;
    const struct {
        const char* name;
        // The logo file is left out here and set only for the cases with withLogo.
        TSymbolLookOptions options;  // but the logo file
        bool withLogo;
        std::u16string text;  // the symbol on show
    } cases[] = {
        // name, {size, colour, margin, encoding, level, logo file, ratio}, logo, text
        {"fixed size without a logo",
         {{kFixedSize, 300, 200, 10}, 0x336699, 0, qrNumeric, std::nullopt, {}, 30}, false, u"1"},
        {"fixed size, wider than high", {{kFixedSize, 1000, 500, 10}, 0, 1, qrAuto, std::nullopt, {}, 30}, true,
         u"wide"},
        {"fixed size, odd sides", {{kFixedSize, 1005, 1015, 3}, 0xFF0000, 2, qrUTF8BOM, std::nullopt, {}, 25}, true,
         u"odd"},
        {"pixels per module", {{kPixelsPerModule, 1000, 1000, 10}, 0, 4, qrAuto, std::nullopt, {}, 30}, true, u"P"},
        {"pixels per module, a larger symbol",
         {{kPixelsPerModule, 1000, 1000, 6}, 0x008000, 1, qrAlphanumeric, std::nullopt, {}, 50}, true,
         u"HTTPS://EXAMPLE.COM/A/LONGER/TEXT/FOR/A/LARGER/SYMBOL"},
        {"pixels per module, a logo box without a pixel",
         {{kPixelsPerModule, 1000, 1000, 1}, 0, 1, qrAuto, std::nullopt, {}, 1}, true, u"tiny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSymbolLookOptions& o = c.options;
        // Set through the window's own setters, partly before and partly after the text, as a user
        // would.
        TSymbolRenderer window;
        window.SetEncodingMode(o.encoding);
        window.SetMarginMode(o.margin);
        window.SetQRColor(o.color);
        window.SetLogoRatio(o.logoRatio);
        ASSERT_TRUE(window.UpdateQR(c.text));
        window.SetOutputSize(o.size.mode, o.size.width, o.size.height, o.size.pixelsPerModule);
        if (c.withLogo) window.LogoEkle(logo);

        TSymbolLookOptions options = o;
        if (c.withLogo) options.logoFile = logo;
        // The window's module bitmap width is passed as the symbol's module count, so the
        // pixels-per-module cases size the logo for the same symbol the window shows.
        ExpectSameLook(MakeSymbolLook(options, window.QRCodeBitmap().width), window.Look());
    }
}

// The size of the one resample every picture places.
TEST_F(MakeSymbolLookTest, SizesTheLogoForTheOutputSize) {
    using enum TSizeMode;
    // A fixed size scales each side by the ratio, so 1000 × 500 at 30 gives 300 × 150. Pixels per
    // module scales the symbol's side, so 10 × 29 = 290 gives 87. 1005 and 1015 give 301.5 and
    // 304.5, which round to the even 302 and 304. 23 modules at one pixel and ratio 1 give 0.23,
    // under one pixel. Without a symbol, or with a zero width, there is no picture size, so there
    // is no resample.
    const struct {
        const char* name;
        TOutputSizeSetting size;
        std::optional<int> symbolModules;
        int ratio;
        std::optional<TPictureSize> box;  // nothing: no resampled logo
    } cases[] = {
        {"fixed size: the logo keeps none of its own shape", {kFixedSize, 1000, 500}, std::nullopt, 30,
         TPictureSize{300, 150}},
        {"fixed size: the symbol plays no part", {kFixedSize, 1000, 500}, 57, 30, TPictureSize{300, 150}},
        {"halves round to even: 301.5 and 304.5", {kFixedSize, 1005, 1015}, std::nullopt, 30, TPictureSize{302, 304}},
        {"pixels per module: 10 x 29 modules", {kPixelsPerModule, 1000, 1000, 10}, 29, 30, TPictureSize{87, 87}},
        {"pixels per module without a symbol: no picture size yet", {kPixelsPerModule, 1000, 1000, 10}, std::nullopt,
         30, std::nullopt},
        {"a box that rounds to no pixel", {kPixelsPerModule, 1000, 1000, 1}, 23, 1, std::nullopt},
        {"a picture size that cannot be made", {kFixedSize, 0, 100}, std::nullopt, 30, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSymbolLookOptions options;
        options.size = c.size;
        options.logoFile = logo;
        options.logoRatio = c.ratio;
        const TSymbolLook look = MakeSymbolLook(options, c.symbolModules);
        // Level H depends only on a logo file being set, even when no resampled logo results.
        EXPECT_EQ(look.level, TQRECLevel::H);  // a logo file is set, resampled or not
        ASSERT_EQ(look.scaledLogo != nullptr, c.box.has_value());
        if (c.box) {
            EXPECT_EQ(look.scaledLogo->Image().width, c.box->width);
            EXPECT_EQ(look.scaledLogo->Image().height, c.box->height);
        }
    }
}

// No logo gives L and a logo gives H, but an explicit level wins in both cases.
TEST_F(MakeSymbolLookTest, TheLevelIsHWithALogoUnlessOneIsGiven) {
    const struct {
        const char* name;
        bool withLogo;
        std::optional<TQRECLevel> level;
        TQRECLevel expected;
    } cases[] = {
        {"no logo", false, std::nullopt, TQRECLevel::L},
        {"a logo", true, std::nullopt, TQRECLevel::H},
        {"a level given, no logo", false, TQRECLevel::Q, TQRECLevel::Q},
        {"a level given wins over the logo's", true, TQRECLevel::M, TQRECLevel::M},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSymbolLookOptions options;
        options.level = c.level;
        if (c.withLogo) options.logoFile = logo;
        EXPECT_EQ(MakeSymbolLook(options).level, c.expected);
    }
}

TEST_F(MakeSymbolLookTest, ALogoThatCannotBeReadNamesItsFile) {
    TSymbolLookOptions options;
    // One file that exists but isn't a picture and one that doesn't exist. Both must give a
    // FileError naming that path.
    for (const fs::path& file : {folder.Write("text.png", "not a picture"), folder / "missing.png"}) {
        SCOPED_TRACE(file.string());
        options.logoFile = file;
        try {
            MakeSymbolLook(options);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), file);
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace plenquor
