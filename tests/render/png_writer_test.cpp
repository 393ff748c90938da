// The PNG writer against two independent readers, over rasters of every
// shape its coder treats differently.
#include "render/png/png_writer.h"
#include "render/symbol_renderer.h"

#include "tests/support/picture_readers.h"
#include "tests/support/png_decoders.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace plenquor {
namespace {

using testing::RgbRaster;

// EncodePng hands the encoded file to the callback in pieces, in order. Appending each piece
// yields the whole file without touching the disk.
std::vector<uint8_t> EncodeInMemory(const TRgbImage& image) {
    std::vector<uint8_t> file;
    EncodePng(image, [&](const uint8_t* data, size_t size) { file.insert(file.end(), data, data + size); });
    return file;
}

// Random rasters, each from a fixed seed.
class RasterMaker {
public:
    // A fixed seed gives the same sequence on every run, so every case below is the same raster
    // each time.
    explicit RasterMaker(uint32_t seed) : FRandom(seed) {}

    // Keeps the low 24 bits, any of the 2^24 colours.
    TColor AnyColor() { return FRandom() & 0xFFFFFF; }
    // Both bounds are inclusive: Between(1, 40) can return 1 and 40.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }

    // Every byte is random, so no two rows match and the writer's row filters and copies find
    // almost nothing to reuse.
    TRgbImage Noise(int width, int height) {
        TRgbImage image(width, height);
        for (uint8_t& byte : image.pixels) byte = static_cast<uint8_t>(FRandom());
        return image;
    }

    // Stretches of a few colours in each row, each row repeated a random
    // number of times: the shape of a stretched symbol, at random.
    TRgbImage Blocks(int width, int height, int longestRepeat, int colors = 3) {
        // Drawn before any row, so the whole image uses only these colours. With colors = 1 every
        // pixel is the same colour.
        std::vector<TColor> palette;
        for (int i = 0; i < colors; ++i) palette.push_back(AnyColor());
        TRgbImage image(width, height);
        // y advances by the repeat count drawn for each row, so repeated rows are copied rather
        // than drawn again. A repeat running past the bottom is cut at height.
        for (int y = 0; y < height;) {
            for (int x = 0; x < width;) {
                const TColor color = palette[Between(0, colors - 1)];
                // Each run is 1 to 40 pixels long, clipped at the row's end.
                for (int end = std::min(width, x + Between(1, 40)); x < end; ++x) SetColorAt(image.at(x, y), color);
            }
            const int repeat = Between(1, longestRepeat);
            for (int k = 1; k < repeat && y + k < height; ++k)
                std::copy(image.row(y), image.row(y) + image.stride(), image.row(y + k));
            y += repeat;
        }
        return image;
    }

private:
    std::mt19937 FRandom;
};

// A real symbol at a fixed 613 by 613 size, with a module grid that doesn't divide the picture
// evenly. The optional logo is opaque inside a disc of radius 30 (30 × 30 = 900) and transparent
// outside it, so it has hard edges over the modules.
TRgbImage SymbolPicture(TColor color, bool withLogo, const testing::TempFolder& folder) {
    TSymbolRenderer renderer;
    renderer.SetQRColor(color);
    renderer.UpdateQR(u"https://plenquor.example/ticket/0042?seat=17&row=C");
    renderer.SetOutputSize(TSizeMode::kFixedSize, 613, 613, 10);
    if (withLogo) {
        std::vector<uint8_t> logo;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                logo.insert(logo.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 150,
                                         static_cast<uint8_t>((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 255 : 0)});
        testing::WriteTestPng(folder / "logo.png", 64, 64, 4, logo);
        renderer.LogoEkle(folder / "logo.png");
    }
    return renderer.ComposeOutputPicture();
}

// Two rows that alternate in blocks of 4 to 6 rows, 3274 bytes of image
// data a row: the same changed row comes back just inside and just outside
// the 32 KB that a copy may reach.
TRgbImage RowsAroundTheWindow(RasterMaker& maker) {
    // Two independent rows in up to four colours. Each PNG row is 1091 × 3 = 3273 bytes plus one
    // filter byte, 3274 in all. A row 10 rows back starts 32740 bytes earlier, inside 32768, and
    // one 11 rows back starts 36014 bytes earlier, outside it.
    const TRgbImage pair = maker.Blocks(1091, 2, 1, 4);
    TRgbImage image(1091, 120);
    // Alternates between the two rows in blocks of 4 to 6, so the same row recurs at varying
    // distances around the window's edge.
    for (int y = 0, which = 0; y < image.height; which ^= 1)
        for (int end = std::min(image.height, y + maker.Between(4, 6)); y < end; ++y)
            std::copy(pair.row(which), pair.row(which) + pair.stride(), image.row(y));
    return image;
}

// One decoder written for the tests and libpng must both get the exact raster back from every
// case.
TEST(PngWriter, EveryRasterReadsBackExactlyWithZlibAndWithLibpng) {
    const testing::TempFolder folder;
    RasterMaker maker(20261213);
    struct Case {
        std::string name;
        std::function<TRgbImage()> make;
    };
    // The lambdas take maker by reference and run only in the loop below. Each raster therefore
    // depends on the cases made before it, and adding a case changes the rasters after it.
    std::vector<Case> cases = {
        {"one pixel", [&] { return maker.Noise(1, 1); }},
        {"one white pixel", [&] { return maker.Blocks(1, 1, 1, 1); }},
        {"one column", [&] { return maker.Blocks(1, 300, 20); }},
        {"one row", [&] { return maker.Blocks(777, 1, 1); }},
        {"all rows equal", [&] { return maker.Blocks(333, 200, 200); }},
        {"no two rows equal", [&] { return maker.Noise(173, 97); }},
        {"noise, several blocks and IDAT chunks", [&] { return maker.Noise(600, 200); }},
        {"rows of one colour longer than a copy", [&] { return maker.Blocks(12000, 6, 2, 1); }},
        {"rows longer than 64 KB", [&] { return maker.Blocks(22000, 9, 3); }},
        {"noise rows longer than 64 KB", [&] { return maker.Noise(22001, 3); }},
        {"equal rows far apart", [&] { return maker.Blocks(500, 400, 90); }},
        {"runs of equal rows across several blocks", [&] { return maker.Blocks(3000, 2000, 400, 2); }},
        {"changed rows near the window's edge", [&] { return RowsAroundTheWindow(maker); }},
        {"black symbol", [&] { return SymbolPicture(0x000000, false, folder); }},
        {"red symbol", [&] { return SymbolPicture(0x0000FF, false, folder); }},
        {"symbol with a logo", [&] { return SymbolPicture(0x000000, true, folder); }},
        {"coloured symbol with a logo", [&] { return SymbolPicture(0x336699, true, folder); }},
    };
    for (const int width : {2, 3, 5, 7, 13, 101, 257, 1001}) {
        // Small and prime widths, nine rows each, so rows end at irregular byte offsets. width is
        // copied into the lambda, as the loop variable is gone when it runs.
        cases.push_back({"odd width " + std::to_string(width), [&, width] { return maker.Blocks(width, 9, 3); }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRgbImage image = c.make();
        const RgbRaster expected{image.width, image.height, image.pixels};
        const std::vector<uint8_t> file = EncodeInMemory(image);
        // A decoder that rejects the file throws. The exception is recorded as a failure so the
        // remaining cases still run.
        try {
            EXPECT_TRUE(testing::DecodePngByHand(file) == expected);
            EXPECT_TRUE(testing::DecodePngWithLibpng(file) == expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(PngWriter, TheSameRasterGivesTheSameBytesWhateverWasWrittenBefore) {
    // The coder keeps its memory from one picture to the next on a thread;
    // nothing of an earlier picture may show in a later one.
    RasterMaker maker(7);
    // Drawn first and kept, so it can be encoded again at the end and compared byte for byte.
    const TRgbImage picture = maker.Blocks(400, 300, 12);
    const std::vector<uint8_t> first = EncodeInMemory(picture);
    // Two different pictures written in between leave the coder's kept memory filled with other
    // data.
    EncodeInMemory(maker.Noise(300, 300));
    EncodeInMemory(maker.Blocks(400, 300, 12));
    EXPECT_EQ(EncodeInMemory(picture), first);
}

} // namespace
} // namespace plenquor
