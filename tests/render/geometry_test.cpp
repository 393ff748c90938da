#include "render/geometry.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

struct PreviewCase {
    int boxWidth, boxHeight, bitmapSide;
    TRect expected;
};

TEST(PreviewSymbolRect, FillsTheShorterSideFromTheTopLeftCorner) {
    const PreviewCase cases[] = {
        // A tall box uses its width: 306 / 25 per module, 7 white rows below.
        {306, 313, 25, {0, 0, 306, 306}},
        // A wide box uses its height; 300 / 23 held as a double is a hair
        // below its true value, so 23 x scale truncates to 299.
        {400, 300, 23, {0, 0, 299, 299}},
        {300, 300, 29, {0, 0, 300, 300}},
        {100, 50, 0, {}},  // an empty bitmap draws nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreviewSymbolRect(c.boxWidth, c.boxHeight, c.bitmapSide, c.bitmapSide), c.expected)
            << c.boxWidth << "x" << c.boxHeight << " with " << c.bitmapSide;
    }
}

TEST(OutputSize, FixedSizeOrPixelsPerModule) {
    EXPECT_EQ(OutputSize(TSizeMode::kFixedSize, 1000, 500, 10, 29, 29), (TPictureSize{1000, 500}));
    EXPECT_EQ(OutputSize(TSizeMode::kPixelsPerModule, 1000, 500, 10, 29, 29), (TPictureSize{290, 290}));
    // Products beyond 32 bits are kept exact, and are then refused as a size.
    const TPictureSize huge = OutputSize(TSizeMode::kPixelsPerModule, 0, 0, 999999999, 181, 181);
    EXPECT_EQ(huge.width, 180999999819);
    EXPECT_FALSE(IsValidPictureSize(huge));
}

TEST(ScaledLogoSize, RoundsHalfToEven) {
    struct Case {
        TPictureSize output;
        int ratio;
        TPictureSize expected;
    };
    const Case cases[] = {
        {{1005, 1015}, 30, {302, 304}},  // 301.5 -> 302, 304.5 -> 304
        {{290, 290}, 30, {87, 87}},
        {{1000, 500}, 30, {300, 150}},
        {{21, 21}, 1, {0, 0}},  // a box without pixels: no logo is drawn
    };
    for (const auto& c : cases) EXPECT_EQ(ScaledLogoSize(c.output, c.ratio), c.expected);
}

TEST(LogoRect, CentredAtTheRatioOfTheFrame) {
    // Output: 1000 x 500 at 30 % with a 300 x 150 resampled logo.
    EXPECT_EQ(OutputLogoRect(1000, 500, 300, 150, 30), (TRect{350, 175, 650, 325}));
    EXPECT_EQ(OutputLogoRect(1000, 1000, 300, 300, 30), (TRect{350, 350, 650, 650}));
    EXPECT_EQ(OutputLogoRect(290, 290, 87, 87, 30), (TRect{101, 101, 188, 188}));
    // Preview: 306 x 313 box, s = 306 / 300, lw = trunc(91.8) = 91, centred on
    // the 306-pixel square that holds the symbol.
    EXPECT_EQ(PreviewLogoRect(306, 313, 300, 300, 30), (TRect{107, 107, 198, 198}));
    // No logo pixels, no box.
    EXPECT_EQ(OutputLogoRect(1000, 1000, 0, 0, 30), TRect{});
}

TEST(LogoRect, AnAbsurdRatioDoesNotOverflow) {
    const TRect box = OutputLogoRect(1000, 1000, 300, 300, 2'000'000'000);
    EXPECT_LT(box.left, 0);
    EXPECT_GT(box.right, 1000);
}

TEST(PictureSize, LimitsAndMessages) {
    EXPECT_TRUE(IsValidPictureSize({1, 1}));
    EXPECT_TRUE(IsValidPictureSize({20000, 20000}));
    EXPECT_FALSE(IsValidPictureSize({20000, 20001}));
    EXPECT_FALSE(IsValidPictureSize({0, 10}));
    EXPECT_FALSE(IsValidPictureSize({10, -1}));
    try {
        RequireValidPictureSize({0, 1000});
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The picture size 0 x 1000 is not possible: width and height must be at least 1 pixel.");
    }
    try {
        RequireValidPictureSize({100000, 100000});
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("at most 400 megapixels"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace plenquor
