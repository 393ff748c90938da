/*
 * Checks the colour arithmetic used to refuse symbol looks that are too faint. LuminanceOverWhite
 * lays a colour with its alpha over white and gives its luminance, and LuminanceContrast compares
 * two such colours against kLeastReadableContrast. The last test renders gray modules on white at
 * every level, reads each picture with zbar, and checks that the threshold lies inside what zbar
 * reads.
 */
#include "render/look_contrast.h"

#include "render/symbol_picture.h"
#include "tests/support/zbar_reader.h"
#include "verify/gray_picture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>

namespace plenquor {
namespace {

// 0x00BBGGRR of an opaque gray.
constexpr TColor Gray(int level) { return static_cast<TColor>(level * 0x010101); }

TEST(LuminanceOverWhite, LaysTheColourOverWhiteFirst) {
    const struct {
        const char* what;
        TColor color;
        uint8_t alpha;
        double luminance;
    } cases[] = {
        {"black", 0x000000, 255, 0.0},
        {"white", kWhite, 255, 1.0},
        {"fully transparent black is the white below it", 0x000000, 0, 1.0},
        {"sRGB middle gray is darker than half", Gray(128), 255, 0.2158605},
        {"half-transparent black is as light as #7F7F7F", 0x000000, 128, 0.2122},
        {"pure green weighs most", 0x00FF00, 255, 0.7152},
        {"pure blue weighs least", 0xFF0000, 255, 0.0722},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected values follow the sRGB weights 0.2126, 0.7152 and 0.0722 applied after each
        // channel is linearised, and 0.001 absorbs their rounding.
        EXPECT_NEAR(LuminanceOverWhite(c.color, c.alpha), c.luminance, 0.001);
    }
}

TEST(LuminanceContrast, TheLooksThatCannotBeRead) {
    const struct {
        const char* what;
        TColor color;
        uint8_t colorAlpha;
        TColor background;
        uint8_t backgroundAlpha;
        bool readable;
    } cases[] = {
        {"black on white", 0x000000, 255, kWhite, 255, true},
        {"black on transparent black: the background is the white below it", 0x000000, 255, 0x000000, 0, true},
        {"white on black: inverted, far apart", kWhite, 255, 0x000000, 255, true},
        {"#FEFEFE on white", Gray(0xFE), 255, kWhite, 255, false},
        {"#808080 on #7F7F7F", Gray(0x80), 255, Gray(0x7F), 255, false},
        {"fully transparent modules", 0x000000, 0, kWhite, 255, false},
        {"yellow on white", 0x00FFFF, 255, kWhite, 255, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A look counts as readable exactly when its contrast reaches kLeastReadableContrast.
        // Yellow fails because its luminance, 0.2126 + 0.7152, lies close to the 1.0 of white.
        EXPECT_EQ(LuminanceContrast(c.color, c.colorAlpha, c.background, c.backgroundAlpha) >= kLeastReadableContrast,
                  c.readable);
    }
}

// Whether zbar reads the symbol of a picture with gray modules on white.
bool ZbarReadsGrayModules(int level) {
    TSymbolLook look;
    look.color = Gray(level);
    look.size = {TSizeMode::kPixelsPerModule, 0, 0, 4};
    const TRgbImage picture = RenderPicture(look, u"https://www.zantiv.example/contrast");
    testing::GrayImage gray{picture.width, picture.height, {}};
    // RenderPicture gives three bytes per pixel, and each triple becomes one gray byte for zbar.
    for (size_t i = 0; i < picture.pixels.size(); i += 3) {
        gray.pixels.push_back(GrayOf(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]));
    }
    const auto decoded = testing::DecodeQrBytes(gray);
    // A read counts only when zbar finds exactly one symbol, and that symbol carries the encoded
    // text.
    return decoded.size() == 1 && decoded[0] == "https://www.zantiv.example/contrast";
}

// The refusal's threshold is well inside what a decoder reads: every gray
// from it to black reads with zbar; and zbar's own limit, far below it,
// is where the looks the program refuses stop reading.
TEST(LuminanceContrast, ZbarReadsEveryLookAtOrAboveTheThreshold) {
    // The loop runs from black toward white, so the last level read is the lightest gray zbar
    // managed.
    std::optional<int> lightestRead;
    for (int level = 0; level <= 255; ++level) {
        const double contrast = LuminanceContrast(Gray(level), 255, kWhite, 255);
        const bool read = ZbarReadsGrayModules(level);
        // Below the threshold a failed read is allowed, so only levels at or above it are checked.
        if (contrast >= kLeastReadableContrast) {
            EXPECT_TRUE(read) << "gray " << level << ", contrast " << contrast;
        }
        if (read) lightestRead = level;
    }
    ASSERT_TRUE(lightestRead.has_value());
    const double zbarLimit = LuminanceContrast(Gray(*lightestRead), 255, kWhite, 255);
    std::cout << "zbar reads gray modules on white down to gray " << *lightestRead << ", a contrast of " << zbarLimit
              << "\n";
    // zbar's own limit must lie strictly below the threshold, which leaves a margin between the
    // looks the program accepts and the grays a decoder no longer reads.
    EXPECT_LT(zbarLimit, kLeastReadableContrast);
    EXPECT_FALSE(ZbarReadsGrayModules(0xFE));  // the look of "#FEFEFE on white"
}

} // namespace
} // namespace plenquor
