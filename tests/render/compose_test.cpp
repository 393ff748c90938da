#include "render/compose.h"
#include "render/module_bitmap.h"
#include "render/symbol_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plenquor {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;

TEST(ModuleBitmap, OnePixelPerModuleInTheChosenColour) {
    const TQRSymbol symbol = TQRSymbol::Encode(u"HELLO", qrAuto, 2);
    const TRgbImage bitmap = BuildModuleBitmap(symbol, kGreen);
    ASSERT_EQ(bitmap.width, 25);
    ASSERT_EQ(bitmap.height, 25);
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 25; ++c) {
            ASSERT_EQ(PixelColor(bitmap, c, r), symbol.IsBlack(r, c) ? kGreen : kWhite) << r << "," << c;
        }
    }
    // The finder pattern's corner is dark, the quiet zone light.
    EXPECT_EQ(PixelColor(bitmap, 2, 2), kGreen);
    EXPECT_EQ(PixelColor(bitmap, 1, 1), kWhite);
}

// A bitmap whose pixel (x, y) has a colour of its own, so the stretch can be
// traced back pixel by pixel.
TRgbImage NumberedBitmap(int side) {
    TRgbImage bitmap(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = bitmap.at(x, y);
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
        }
    return bitmap;
}

TEST(StretchInto, PixelsPerModuleGivesSquaresOfExactlyThatSize) {
    const TRgbImage bitmap = NumberedBitmap(29);
    TRgbImage picture(290, 290);
    StretchInto(bitmap, picture, {0, 0, 290, 290});
    for (int y = 0; y < 290; ++y)
        for (int x = 0; x < 290; ++x) ASSERT_EQ(PixelColor(picture, x, y), PixelColor(bitmap, x / 10, y / 10));
}

TEST(StretchInto, UnevenSizesReplicateWholePixels) {
    const TRgbImage bitmap = NumberedBitmap(3);
    TRgbImage picture(7, 4);
    StretchInto(bitmap, picture, {0, 0, 7, 4});
    // Columns 0-2 from source 0, 3-4 from 1, 5-6 from 2; rows 0-1, 2, 3.
    const int sourceColumn[] = {0, 0, 0, 1, 1, 2, 2};
    const int sourceRow[] = {0, 0, 1, 2};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(PixelColor(picture, x, y), PixelColor(bitmap, sourceColumn[x], sourceRow[y])) << x << "," << y;
}

TEST(BlendLogoInto, HalfTransparentPixelFollowsTheIntegerFormula) {
    // (target x (255 - a) + logo x a + 127) / 255 with a = 128.
    struct Case {
        TColor under;
        uint8_t logo[4];
        TColor expected;
    };
    const Case cases[] = {
        {0x000000, {255, 0, 0, 128}, 0x000080},    // red over black: 32767 / 255 = 128
        {0xFFFFFF, {255, 0, 0, 128}, 0x7F7FFF},    // red over white: 255, 127, 127
        {0x123456, {10, 20, 30, 255}, 0x1E140A},   // opaque hides what is under it
        {0x123456, {10, 20, 30, 0}, 0x123456},     // transparent shows it
        {0x404040, {200, 100, 0, 1}, 0x404041},    // red (64 x 254 + 200 + 127) / 255 = 65
    };
    for (const auto& c : cases) {
        TRgbImage target(1, 1);
        FillImage(target, c.under);
        TRgbaImage logo(1, 1);
        std::copy(std::begin(c.logo), std::end(c.logo), logo.pixels.begin());
        BlendLogoInto(logo, target, {0, 0, 1, 1});
        EXPECT_EQ(PixelColor(target, 0, 0), c.expected) << std::hex << c.under;
    }
}

// The picture made a row at a time is the picture made whole: stretch and
// logo alike, logos clipped at any edge, uneven sizes, no symbol at all. A
// row said to repeat the row above does.
TEST(ComposedRows, MakeThePictureThatStretchAndBlendMake) {
    TRgbaImage logo(5, 3);
    for (size_t i = 0; i < logo.pixels.size(); ++i) logo.pixels[i] = static_cast<uint8_t>(i * 53 + 11);
    const struct {
        const char* name;
        int side;  // of the bitmap; 0 for none
        int width;
        int height;
        bool withLogo;
        TRect logoBox;
    } cases[] = {
        {"stretch only", 29, 290, 290, false, {}},
        {"uneven", 3, 7, 4, false, {}},
        {"shrunk", 29, 20, 13, false, {}},
        {"logo inside", 21, 100, 80, true, {30, 25, 70, 55}},
        {"logo over every edge", 21, 60, 50, true, {-10, -7, 75, 61}},
        {"logo one row high", 25, 50, 50, true, {10, 49, 40, 52}},
        {"no symbol", 0, 12, 9, true, {2, 2, 8, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRgbImage bitmap = c.side > 0 ? NumberedBitmap(c.side) : TRgbImage();
        TRgbImage picture(c.width, c.height);
        StretchInto(bitmap, picture, {0, 0, c.width, c.height});
        if (c.withLogo) BlendLogoInto(logo, picture, c.logoBox);

        TComposedRows rows(bitmap, c.width, c.height, c.withLogo ? &logo : nullptr, c.logoBox);
        ASSERT_EQ(rows.Width(), c.width);
        ASSERT_EQ(rows.Height(), c.height);
        for (int y = 0; y < c.height; ++y) {
            ASSERT_TRUE(std::equal(picture.row(y), picture.row(y) + picture.stride(), rows.Row(y))) << y;
            if (rows.RepeatsRowAbove(y)) {
                ASSERT_TRUE(std::equal(picture.row(y), picture.row(y) + picture.stride(), picture.row(y - 1))) << y;
            }
        }
    }
}

TEST(BlendLogoInto, PicksLogoPixelsByNearestNeighbourAndClipsToThePicture) {
    TRgbaImage logo(2, 1);
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
    std::copy(std::begin(pixels), std::end(pixels), logo.pixels.begin());
    TRgbImage target(6, 1);
    FillImage(target, kWhite);
    BlendLogoInto(logo, target, {-1, 0, 7, 1});  // 8 wide, hanging over both edges
    const TColor expected[] = {kRed, kRed, kRed, 0xFF0000, 0xFF0000, 0xFF0000};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PixelColor(target, x, 0), expected[x]) << x;
}

TEST(RenderPreview, AWideBoxDrawsTheSymbolOnePixelShortOfItsHeight) {
    TSymbolRenderer renderer;
    renderer.SetMarginMode(1);
    ASSERT_TRUE(renderer.UpdateQR(u"0123456789"));
    ASSERT_EQ(renderer.QRCodeBitmap().width, 23);
    const TRgbImage preview = renderer.RenderPreview(400, 300);
    ASSERT_EQ(preview.width, 400);
    // The symbol ends one pixel short of 300 on both sides.
    EXPECT_EQ(PixelColor(preview, 298, 298), kWhite);  // quiet zone
    EXPECT_EQ(PixelColor(preview, 13, 13), 0u);        // finder corner at module 1
    for (int y = 0; y < 300; ++y) {
        for (int x = 299; x < 400; ++x) ASSERT_EQ(PixelColor(preview, x, y), kWhite) << x << "," << y;
    }
    for (int x = 0; x < 400; ++x) ASSERT_EQ(PixelColor(preview, x, 299), kWhite) << x;
}

TEST(RenderPreview, ATallBoxLeavesWhiteRowsBelowTheSymbol) {
    TSymbolRenderer renderer;
    renderer.SetMarginMode(2);
    ASSERT_TRUE(renderer.UpdateQR(u"25"));
    ASSERT_EQ(renderer.QRCodeBitmap().width, 25);
    const TRgbImage preview = renderer.RenderPreview(306, 313);
    // 12.24 pixels a module: the finder's corner module 2 starts at pixel 25,
    // and the top-right finder's last module 22 ends at pixel 281.
    EXPECT_EQ(PixelColor(preview, 24, 24), kWhite);
    EXPECT_EQ(PixelColor(preview, 25, 25), 0u);
    EXPECT_EQ(PixelColor(preview, 281, 25), 0u);
    EXPECT_EQ(PixelColor(preview, 282, 25), kWhite);
    for (int y = 306; y < 313; ++y)
        for (int x = 0; x < 306; ++x) ASSERT_EQ(PixelColor(preview, x, y), kWhite) << x << "," << y;
}

TEST(RenderPreview, EmptyBitmapPaintsWhite) {
    const TSymbolRenderer renderer;
    const TRgbImage preview = renderer.RenderPreview(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(PixelColor(preview, x, y), kWhite);
    EXPECT_TRUE(renderer.RenderPreview(0, 20).empty());
}

} // namespace
} // namespace plenquor
