// The module size is judged from the finder pattern on each axis, so
// pictures of any module size and stretch come to a few pixels per module.
#include <gtest/gtest.h>

#include "qr/qr_symbol.h"
#include "tests/support/zbar_reader.h"
#include "verify/scan_scale.h"
#include "verify/symbol_scanner.h"

namespace plenquor {
namespace {

// A symbol with `across` x `down` pixels per module and two modules of
// quiet zone, the whole row of modules repeated as render/compose does.
TGrayPicture SymbolPicture(int across, int down) {
    const testing::GrayImage modules = testing::RenderModules(BuildModuleGrid(u"Scale me", qrAuto), 1, 2);
    TGrayPicture picture;
    picture.width = modules.width * across;
    picture.height = modules.height * down;
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.row(y)[x] = modules.pixels[static_cast<size_t>(y / down) * modules.width + x / across];
    return picture;
}

struct Case {
    const char* name;
    int across, down;
    TAxisScale x, y;
};

const Case kCases[] = {
    {"one pixel per module is enlarged", 1, 1, {1, 4}, {1, 4}},
    {"two pixels per module are doubled", 2, 2, {1, 2}, {1, 2}},
    {"five pixels per module stay", 5, 5, {1, 1}, {1, 1}},
    {"large modules shrink", 37, 37, {9, 1}, {9, 1}},
    {"a stretched symbol shrinks to square modules", 20, 10, {5, 1}, {2, 1}},
    {"a squeezed symbol grows down only", 6, 1, {1, 1}, {1, 4}},
};

TEST(ScanScale, BringsModulesToAFewPixels) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const TGrayPicture picture = SymbolPicture(c.across, c.down);
        const TScanScale scale = ScaleForScanning(picture);
        EXPECT_EQ(scale.x, c.x);
        EXPECT_EQ(scale.y, c.y);
        const auto symbols = ScanQrSymbols(Rescale(picture, scale, 16));
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0], "Scale me");
    }
}

// Rows the decoder marks as repeats are summed once, times their number:
// the shrunk picture is the same as when every row is read.
TEST(ScanScale, RowsMarkedAsRepeatsShrinkAsWhenRead) {
    TGrayPicture picture{61, 97, std::vector<uint8_t>(61 * 97), {}};
    picture.sameAsAbove.assign(97, 0);
    uint32_t seed = 7;
    for (int y = 0; y < picture.height; ++y) {
        if (y > 0 && y % 7 != 0 && y % 11 != 3) {
            std::copy(picture.row(y - 1), picture.row(y - 1) + picture.width, picture.row(y));
            picture.sameAsAbove[y] = 1;
            continue;
        }
        for (int x = 0; x < picture.width; ++x) {
            seed = seed * 1103515245 + 12345;
            picture.row(y)[x] = static_cast<uint8_t>(seed >> 16);
        }
    }
    TGrayPicture unmarked = picture;
    unmarked.sameAsAbove.clear();
    for (const TScanScale scale : {TScanScale{{2, 1}, {3, 1}}, TScanScale{{1, 1}, {5, 1}}, TScanScale{{4, 1}, {13, 1}}}) {
        SCOPED_TRACE(::testing::Message() << scale.x.down << " x " << scale.y.down);
        EXPECT_EQ(Rescale(picture, scale, 2).pixels, Rescale(unmarked, scale, 2).pixels);
    }
}

TEST(ScanScale, APictureWithoutContrastStaysAsItIs) {
    TGrayPicture flat{40, 30, std::vector<uint8_t>(40 * 30, 200), {}};
    EXPECT_TRUE(ScaleForScanning(flat).IsIdentity());
    const TGrayPicture bordered = Rescale(flat, {}, 5);
    EXPECT_EQ(bordered.width, 50);
    EXPECT_EQ(bordered.height, 40);
    EXPECT_EQ(bordered.row(0)[0], 255);
    EXPECT_EQ(bordered.row(5)[5], 200);
}

} // namespace
} // namespace plenquor
