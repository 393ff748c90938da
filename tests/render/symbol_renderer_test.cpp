/*
 * Drives TSymbolRenderer through its public calls and checks the pictures it composes and the
 * files it saves. Each test encodes text with UpdateQR, sets an output size, adds a logo with
 * LogoEkle, then reads ScaledLogoImage, ComposeOutputPicture or a saved file. FlatLogo writes
 * single-colour PNG logos into a TempFolder, and RedArea measures where their red pixels land, so
 * logo size and placement are checked in output pixels. Other tests pin down the error-correction
 * level a logo forces, what survives a failed load or an over-long text, and which output sizes
 * raise errors.
 */
#include "render/symbol_renderer.h"

#include "core/errors.h"
#include "tests/support/picture_readers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

using testing::TempFolder;

// FlatLogo writes its pixels as 255, 0, 0 in RGBA, and RedArea finds them by comparing with this
// value, so TColor keeps red in its lowest byte.
constexpr TColor kRed = 0x0000FF;

// A logo file of one colour and alpha.
std::filesystem::path FlatLogo(const TempFolder& folder, const std::string& name, int width, int height,
                               uint8_t alpha) {
    std::vector<uint8_t> pixels;
    // Four bytes per pixel in R, G, B, A order, matching the 4 channels given to WriteTestPng;
    // alpha 0 gives a fully transparent logo and 255 an opaque one.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {255, 0, 0, alpha});
    testing::WriteTestPng(folder / name, width, height, 4, pixels);
    return folder / name;
}

// The bounding box of the red pixels of the picture.
TRect RedArea(const TRgbImage& picture) {
    // The box starts inverted, so the first red pixel sets all four sides; right and bottom end
    // one past the last red pixel. A picture without red returns this inverted box unchanged.
    TRect area{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (PixelColor(picture, x, y) == kRed) {
                area.left = std::min(area.left, x);
                area.top = std::min(area.top, y);
                area.right = std::max(area.right, x + 1);
                area.bottom = std::max(area.bottom, y + 1);
            }
    return area;
}

TEST(SymbolRenderer, LogoBoxOfAWideOutput) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"logo box"));
    // At the default ratio of 30 %, each side of the logo box is 30 % of the output side: 1000 x
    // 0.3 = 300 and 500 x 0.3 = 150. The box is centred at (1000 - 300) / 2 = 350 and (500 - 150)
    // / 2 = 175.
    renderer.SetOutputSize(TSizeMode::kFixedSize, 1000, 500, 10);
    renderer.LogoEkle(FlatLogo(folder, "square.png", 64, 64, 255));  // its own shape does not matter
    ASSERT_NE(renderer.ScaledLogoImage(), nullptr);
    EXPECT_EQ(renderer.ScaledLogoImage()->width, 300);
    EXPECT_EQ(renderer.ScaledLogoImage()->height, 150);
    const TRgbImage picture = renderer.ComposeOutputPicture();
    EXPECT_EQ(RedArea(picture), (TRect{350, 175, 650, 325}));
}

TEST(SymbolRenderer, PixelsPerModule) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    renderer.SetMarginMode(4);  // 21 + 2 x 4 = 29 modules a side
    ASSERT_TRUE(renderer.UpdateQR(u"P"));
    ASSERT_EQ(renderer.QRCodeBitmap().width, 29);
    // In this mode the width and height are not used: 29 modules x 10 pixels = 290 a side. The
    // logo is 30 % of that, 87 pixels, centred at (290 - 87) / 2 = 101 with the half pixel
    // dropped, so it ends at 188.
    renderer.SetOutputSize(TSizeMode::kPixelsPerModule, 1000, 1000, 10);
    EXPECT_EQ(renderer.OutputSize(), (TPictureSize{290, 290}));
    renderer.LogoEkle(FlatLogo(folder, "logo.png", 10, 10, 255));
    EXPECT_EQ(renderer.ScaledLogoImage()->width, 87);
    const TRgbImage picture = renderer.ComposeOutputPicture();
    EXPECT_EQ(RedArea(picture), (TRect{101, 101, 188, 188}));
    // Outside the logo every module is a 10 x 10 square of the bitmap's pixel.
    for (int y = 0; y < 290; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(PixelColor(picture, x, y), PixelColor(renderer.QRCodeBitmap(), x / 10, y / 10));
}

TEST(SymbolRenderer, TransparentLogoShowsTheModulesAndOpaqueHidesThem) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"see through"));
    renderer.SetOutputSize(TSizeMode::kFixedSize, 200, 200, 10);
    const TRgbImage plain = renderer.ComposeOutputPicture();
    // A logo with alpha 0 everywhere must leave every pixel unchanged, so the logo is blended by
    // its alpha rather than pasted.
    renderer.LogoEkle(FlatLogo(folder, "clear.png", 8, 8, 0));
    EXPECT_EQ(renderer.ComposeOutputPicture().pixels, plain.pixels);
    renderer.LogoEkle(FlatLogo(folder, "opaque.png", 8, 8, 255));
    const TRgbImage covered = renderer.ComposeOutputPicture();
    // The box is 60 pixels, 30 % of 200, centred at 70. Every pixel inside it is red, so an opaque
    // logo replaces the modules outright.
    const TRect box = RedArea(covered);
    EXPECT_EQ(box, (TRect{70, 70, 130, 130}));
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) ASSERT_EQ(PixelColor(covered, x, y), kRed);
}

TEST(SymbolRenderer, AFailedLogoLoadKeepsThePreviousLogo) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"x"));
    const auto good = FlatLogo(folder, "good.png", 4, 4, 255);
    renderer.LogoEkle(good);
    const auto bad = folder.Write("bad.png", "not a png");
    EXPECT_THROW(renderer.LogoEkle(bad), FileError);
    // After the failed load, the logo, its file name and its scaled image from the good file are
    // all still in place.
    EXPECT_TRUE(renderer.HasLogo());
    EXPECT_EQ(renderer.LogoFileName(), good);
    EXPECT_NE(renderer.ScaledLogoImage(), nullptr);
}

// The modules under a logo are lost to the reader, so symbols are made at
// the highest level of error correction while a logo is set.
TEST(SymbolRenderer, ALogoRaisesTheLevelToHUntilItIsCleared) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    EXPECT_EQ(renderer.ECLevel(), TQRECLevel::L);
    // A load that throws must not raise the level; only a logo that is actually set does.
    EXPECT_THROW(renderer.LogoEkle(folder.Write("bad.png", "not a png")), FileError);
    EXPECT_EQ(renderer.ECLevel(), TQRECLevel::L);
    renderer.LogoEkle(FlatLogo(folder, "logo.png", 4, 4, 255));
    // The raised level shows both in the renderer and in the look that Look() hands on.
    EXPECT_EQ(renderer.ECLevel(), TQRECLevel::H);
    EXPECT_EQ(renderer.Look().level, TQRECLevel::H);
    ASSERT_TRUE(renderer.UpdateQR(u"HELLO"));
    // 5 characters fit version 1 at H, but a logo of 30 % would cut its
    // timing patterns: the symbol grows, and no version keeps so large a
    // logo within what H restores.
    EXPECT_GT(renderer.QRCodeBitmap().width, 21 + 2);
    EXPECT_FALSE(renderer.LogoWithinCorrection());
    renderer.ChangeLogoRatio(10);
    ASSERT_TRUE(renderer.UpdateQR(u"HELLO"));
    EXPECT_TRUE(renderer.LogoWithinCorrection());
    ASSERT_FALSE(renderer.UpdateQR(std::u16string(2000, u'a')));  // beyond H's 1273 bytes
    // Clearing the logo returns the level to L, whose capacity takes the 2000 bytes that H
    // refused.
    renderer.ClearLogo();
    EXPECT_EQ(renderer.ECLevel(), TQRECLevel::L);
    EXPECT_TRUE(renderer.UpdateQR(std::u16string(2000, u'a')));
}

TEST(SymbolRenderer, ANewRatioBringsBackTheLastLogoWhileItIsAFile) {
    // Each case clears the logo and then changes what lies at its path before setting a new ratio.
    // The logo comes back only when the path still names a regular file. A missing file or a
    // folder in its place leaves no logo, and no exception is thrown.
    enum class Then { kKept, kDeleted, kFolderInItsPlace };
    const struct {
        const char* name;
        Then then;
        bool back;
    } cases[] = {
        {"the file is still there", Then::kKept, true},
        {"the file was deleted", Then::kDeleted, false},
        {"a folder took its name", Then::kFolderInItsPlace, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        TSymbolRenderer renderer;
        ASSERT_TRUE(renderer.UpdateQR(u"x"));
        const auto logo = FlatLogo(folder, "logo.png", 4, 4, 255);
        renderer.LogoEkle(logo);
        renderer.ClearLogo();
        EXPECT_FALSE(renderer.HasLogo());
        EXPECT_EQ(renderer.LogoFileName(), logo);  // kept for the ratio
        if (c.then != Then::kKept) std::filesystem::remove(logo);
        if (c.then == Then::kFolderInItsPlace) std::filesystem::create_directory(logo);

        EXPECT_NO_THROW(renderer.ChangeLogoRatio(20));
        EXPECT_EQ(renderer.LogoRatio(), 20);
        ASSERT_EQ(renderer.HasLogo(), c.back);
        if (c.back) {
            // 200 pixels is 20 % of a 1000-pixel output side, so the logo was reloaded and scaled
            // at the new ratio.
            EXPECT_EQ(renderer.ScaledLogoImage()->width, 200);
        }
    }
}

TEST(SymbolRenderer, ALogoBoxWithoutPixelsDrawsNoLogo) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"tiny"));
    renderer.SetOutputSize(TSizeMode::kPixelsPerModule, 0, 0, 1);  // 23 x 23 pixels
    const TRgbImage plain = renderer.ComposeOutputPicture();
    renderer.ChangeLogoRatio(1);  // round(0.23) = 0
    // The logo counts as set but has no scaled image, so both composing and saving give the plain
    // symbol.
    renderer.LogoEkle(FlatLogo(folder, "logo.png", 4, 4, 255));
    EXPECT_TRUE(renderer.HasLogo());
    EXPECT_EQ(renderer.ScaledLogoImage(), nullptr);
    EXPECT_EQ(renderer.ComposeOutputPicture().pixels, plain.pixels);
    renderer.DosyayiKaydet(folder / "tiny.png");
    EXPECT_EQ(testing::ReadPngFile(folder / "tiny.png").rgb, plain.pixels);
}

TEST(SymbolRenderer, RatiosFromTheSettingsThatGiveNoUsableBoxDrawNoLogo) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"ratio"));
    renderer.SetOutputSize(TSizeMode::kFixedSize, 100, 100, 10);
    const TRgbImage plain = renderer.ComposeOutputPicture();
    const auto logo = FlatLogo(folder, "logo.png", 4, 4, 255);
    // Zero, a negative ratio and one far too large all leave no scaled logo, and the saved BMP
    // must then equal the plain picture.
    for (const int ratio : {0, -30, 2'000'000'000}) {
        renderer.SetLogoRatio(ratio);
        renderer.LogoEkle(logo);
        EXPECT_EQ(renderer.ScaledLogoImage(), nullptr) << ratio;
        renderer.DosyayiKaydet(folder / "out.bmp");
        EXPECT_EQ(testing::ReadBmpFile(folder / "out.bmp").rgb, plain.pixels) << ratio;
    }
    // Above 100 % the logo covers the whole picture, and no more.
    renderer.SetLogoRatio(150);
    renderer.LogoEkle(logo);
    EXPECT_EQ(RedArea(renderer.ComposeOutputPicture()), (TRect{0, 0, 100, 100}));
}

TEST(SymbolRenderer, TextTooLongKeepsTheBitmapButRefusesToSaveIt) {
    const TempFolder folder;
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"first"));
    const TRgbImage before = renderer.QRCodeBitmap();
    // 3000 characters exceed what any symbol holds, so UpdateQR returns false and the bitmap of
    // "first" stays. The renderer still refuses to save until the next successful encoding.
    EXPECT_FALSE(renderer.UpdateQR(std::u16string(3000, u'x')));
    EXPECT_EQ(renderer.QRCodeBitmap().pixels, before.pixels);
    EXPECT_THROW(renderer.DosyayiKaydet(folder / "long.png"), DataTooLongError);
    EXPECT_EQ(folder.EntryCount(), 0u);
    ASSERT_TRUE(renderer.UpdateQR(u"second"));
    renderer.DosyayiKaydet(folder / "second.png");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(SymbolRenderer, SizesThatCannotBeMadeAreClearErrors) {
    const TempFolder folder;
    TSymbolRenderer fresh;
    EXPECT_THROW(fresh.DosyayiKaydet(folder / "nothing.png"), Error);  // nothing encoded yet

    struct Case {
        TSizeMode mode;
        int width, height, pixelsPerModule;
        const char* file;
        const char* message;
    };
    // Each case must fail before any file is written. 30000 x 30000 is 900 megapixels, past the
    // 400 limit. A huge or negative pixels-per-module gives a size past the limit or below 1. JPEG
    // and GIF cap each side. 20000 pixels at 96 per inch is 208.3 inches.
    const Case cases[] = {
        {TSizeMode::kFixedSize, 0, 100, 10, "a.png", "at least 1 pixel"},
        {TSizeMode::kFixedSize, 100, -5, 10, "a.bmp", "at least 1 pixel"},
        {TSizeMode::kFixedSize, 30000, 30000, 10, "a.png", "at most 400 megapixels"},
        {TSizeMode::kPixelsPerModule, 0, 0, 999999999, "a.png", "at most 400 megapixels"},
        {TSizeMode::kPixelsPerModule, 0, 0, -3, "a.png", "at least 1 pixel"},
        {TSizeMode::kFixedSize, 70000, 10, 10, "a.jpg", "A JPEG picture can be at most 65500"},
        {TSizeMode::kFixedSize, 10, 70000, 10, "a.gif", "A GIF picture can be at most 65535"},
        // 20,000 pixels at the screen's 96 per inch: past the PDF viewers' 200 inches.
        {TSizeMode::kFixedSize, 20000, 100, 10, "a.pdf",
         "A PDF page can be at most 200 inches wide and high, as its viewers show it; 208.3 x 1.0 inches"},
    };
    TSymbolRenderer renderer;
    ASSERT_TRUE(renderer.UpdateQR(u"size"));
    renderer.LogoEkle(FlatLogo(folder, "logo.png", 4, 4, 255));  // resampling must cope too
    for (const auto& c : cases) {
        renderer.SetOutputSize(c.mode, c.width, c.height, c.pixelsPerModule);
        try {
            renderer.DosyayiKaydet(folder / c.file);
            ADD_FAILURE() << c.file << " " << c.width << "x" << c.height << " was saved";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(folder.EntryCount(), 1u);  // only the logo

    // A picture far wider than high is fine as PNG.
    renderer.SetOutputSize(TSizeMode::kFixedSize, 70000, 3, 10);
    renderer.DosyayiKaydet(folder / "wide.png");
    EXPECT_EQ(testing::ReadPngFile(folder / "wide.png").width, 70000);
}

} // namespace
} // namespace plenquor
