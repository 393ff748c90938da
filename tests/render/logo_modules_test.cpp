#include "render/logo_modules.h"

#include "core/utf.h"
#include "render/logo.h"
#include "render/module_bitmap.h"
#include "render/symbol_picture.h"
#include "tests/support/zbar_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

constexpr TColor kDark = 0;

// An opaque two-colour logo, resampled as the window resamples it.
TSymbolLook LookWithLogo(int ratio, TOutputSizeSetting size = {}) {
    TSymbolLook look;
    look.level = TQRECLevel::H;
    look.size = size;
    look.logoRatio = ratio;
    TRgbaImage logo(4, 4);
    for (size_t i = 0; i < logo.pixels.size(); i += 4) {
        logo.pixels[i] = static_cast<uint8_t>(i % 8 == 0 ? 255 : 0);
        logo.pixels[i + 2] = 160;
        logo.pixels[i + 3] = 255;
    }
    const int modules = 17 + 4 * 10 + 2 * look.margin;  // the window sizes the logo for the symbol on show
    look.scaledLogo = ScaleLogoFor(
        logo, OutputSize(size.mode, size.width, size.height, size.pixelsPerModule, modules, modules), ratio);
    return look;
}

// For each version 1 to 40, a text of digits whose smallest symbol at
// level H is that version.
const std::vector<std::u16string>& TextsOfEachVersion() {
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> result;
        std::u16string digits;
        while (result.size() < 40) {
            digits += static_cast<char16_t>(u'0' + digits.size() * 7 % 10);
            if (SmallestVersionFor(digits, qrAuto, TQRECLevel::H) == static_cast<int>(result.size()) + 1)
                result.push_back(digits);
        }
        return result;
    }();
    return texts;
}

// What zbar reads from a composed picture.
std::vector<std::string> Read(const TRgbImage& picture) {
    testing::GrayImage gray{picture.width, picture.height, {}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) gray.pixels.push_back(picture.at(x, y)[1]);
    return testing::DecodeQrBytes(gray);
}

TEST(LogoModules, RoundsTheLogoOutToWholeModulesWithABorder) {
    // 1000 pixels over 23 modules; the logo's box 350..650 shows modules 8
    // to 14, and one more on each side is cleared.
    EXPECT_EQ(LogoModules(LookWithLogo(30), 23), (TRect{7, 7, 16, 16}));
    EXPECT_EQ(LogoModules(TSymbolLook{}, 23), TRect{});
}

struct SizeCase {
    const char* name;
    TOutputSizeSetting size;
};

class ClearedArea : public ::testing::TestWithParam<SizeCase> {};

// For every version the data asks for and every ratio the window offers,
// the cleared modules never include a module of a function pattern; and
// where the fit holds, the logo's whole area misses them and costs no
// block more than its share.
TEST_P(ClearedArea, NeverOverlapsAFunctionPattern) {
    for (int ratio = look::kMinLogoRatio; ratio <= look::kMaxLogoRatio; ++ratio) {
        const TSymbolLook look = LookWithLogo(ratio, GetParam().size);
        ASSERT_NE(look.ScaledLogoImage(), nullptr);
        for (int smallest = 1; smallest <= 40; ++smallest) {
            SCOPED_TRACE(::testing::Message() << ratio << " %, version " << smallest);
            const TLogoFit fit = LogoFitFor(look, TextsOfEachVersion()[smallest - 1]);
            ASSERT_GE(fit.version, smallest);
            const TSymbolCodewords& layout = SymbolCodewords(fit.version, TQRECLevel::H);
            const int margin = look.margin;
            TRgbImage bitmap(layout.side + 2 * margin, layout.side + 2 * margin);
            FillImage(bitmap, kDark);
            ClearUnderLogo(look, bitmap, kWhite);
            for (int y = 0; y < layout.side; ++y)
                for (int x = 0; x < layout.side; ++x) {
                    if (!layout.IsFunctionModule(x, y)) continue;
                    ASSERT_EQ(PixelColor(bitmap, x + margin, y + margin), kDark) << x << ", " << y;
                }
            const TRect cleared = LogoModules(look, bitmap.width);
            ASSERT_GT(cleared.width(), 0);
            if (!fit.withinCorrection) continue;
            const TLogoCost cost = LogoCostOf(
                layout, {cleared.left - margin, cleared.top - margin, cleared.right - margin, cleared.bottom - margin});
            EXPECT_FALSE(cost.touchesFunctionPattern);
            EXPECT_LE(cost.share, kLargestLogoShare);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ClearedArea,
    ::testing::Values(SizeCase{"Square", {TSizeMode::kFixedSize, 1000, 1000, 10}},
                      SizeCase{"Wide", {TSizeMode::kFixedSize, 1000, 600, 10}},
                      SizeCase{"PixelsPerModule", {TSizeMode::kPixelsPerModule, 0, 0, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the patterns would be cut, the symbol grows; where no version
// keeps the logo within correction, the fit says so.
TEST(LogoFit, RaisesTheVersionPastTheFunctionPatterns) {
    const struct { int ratio; int smallest; int version; bool within; } cases[] = {
        {1, 1, 1, true},    // a few modules in a version 1: nothing in the way
        {1, 8, 14, true},   // versions 7 to 13 have an alignment pattern at the centre
        {10, 1, 2, true},   // the timing patterns are in the way in version 1
        {20, 1, 6, true},   // versions 2 to 5: an alignment pattern, or too much of each block
        {20, 8, 20, true},  // the hole between the alignment patterns of versions 14 to 20 is too small
        {25, 8, 8, false},  // no hole is large enough: the data's own version, with a warning
        {30, 1, 4, false},  // too much of each block in every version: the first that misses the patterns
        {50, 1, 1, false},  // half the picture: every version's patterns are in the way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ratio << " %, version " << c.smallest);
        const TLogoFit fit = LogoFitFor(LookWithLogo(c.ratio), TextsOfEachVersion()[c.smallest - 1]);
        EXPECT_EQ(fit.version, c.version);
        EXPECT_EQ(fit.withinCorrection, c.within);
    }
}

// The picture made with the fit is read, logo and all.
TEST(LogoFit, PicturesWithinCorrectionRead) {
    const std::u16string texts[] = {u"abc", u"https://example.org/item/1234567", std::u16string(80, u'q')};
    for (const int ratio : {5, 15, 20}) {
        const TSymbolLook look = LookWithLogo(ratio);
        for (const std::u16string& text : texts) {
            SCOPED_TRACE(::testing::Message() << ratio << " %, " << text.size() << " characters");
            TLogoFit fit;
            const TRgbImage bitmap = MakeModuleBitmap(look, text, &fit);
            ASSERT_TRUE(fit.withinCorrection);
            EXPECT_EQ(bitmap.width, 17 + 4 * fit.version + 2 * look.margin);
            EXPECT_EQ(Read(ComposePicture(look, bitmap)), std::vector<std::string>{ToUtf8(text)});
        }
    }
}

// Without a logo nothing changes: the same version, every module as it was.
TEST(LogoFit, WithoutALogoTheSymbolIsAsBefore) {
    TSymbolLook look;
    const std::u16string text = u"Plain text without a logo";
    TLogoFit fit;
    const TRgbImage bitmap = MakeModuleBitmap(look, text, &fit);
    EXPECT_EQ(fit.version, 1);
    EXPECT_TRUE(fit.withinCorrection);
    const TRgbImage plain = EncodeModuleBitmap(text, look.encoding, look.margin, look.color, look.level);
    EXPECT_EQ(bitmap.pixels, plain.pixels);
}

} // namespace
} // namespace plenquor
