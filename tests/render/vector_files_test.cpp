// SVG and PDF files against the raster picture of the same look: read back
// through other programs' renderers (rsvg-convert, pdftoppm), their modules
// and logo fall where the PNG has them, and zbar reads them.
#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "render/logo.h"
#include "render/module_runs.h"
#include "render/pdf_file.h"
#include "render/svg_writer.h"
#include "render/symbol_picture.h"
#include "tests/support/picture_readers.h"
#include "tests/support/run_process.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <cctype>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::DecodedPicture;
using testing::RunProcess;
using testing::TempFolder;

const char* const kText = "https://example.com/p?id=4711";

// A logo of flat colour with a transparent frame, so samples inside it
// do not depend on how a renderer smooths its edges.
std::shared_ptr<const TScaledLogo> FramedLogo(int width, int height) {
    TRgbaImage logo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = logo.at(x, y);
            const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            pixel[0] = 200, pixel[1] = 30, pixel[2] = 160, pixel[3] = frame ? 0 : 255;
        }
    }
    return std::make_shared<const TScaledLogo>(std::move(logo));
}

void Run(const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder) {
    const testing::ProcessResult result = RunProcess(program, arguments, folder);
    ASSERT_EQ(result.exitStatus, 0) << program << ": " << result.err;
}

// The file drawn as a picture of width x height pixels by another program.
DecodedPicture Rasterise(const fs::path& file, TPictureSize size) {
    const fs::path png = file.string() + ".png";
    const std::string width = std::to_string(size.width), height = std::to_string(size.height);
    if (file.extension() == ".svg") {
        Run("/usr/bin/rsvg-convert", {"-w", width, "-h", height, "-o", png.string(), file.string()}, file.parent_path());
    } else {
        Run("/usr/bin/pdftoppm", {"-png", "-singlefile", "-scale-to-x", width, "-scale-to-y", height, file.string(),
                                  file.string()},
            file.parent_path());
    }
    return testing::ReadPngFile(png);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance) return false;
    }
    return true;
}

struct VectorCase {
    const char* name;
    TOutputSizeSetting size;
    int margin;
    TColor color;
    TColor background;
    bool logo;
    bool decodes;  // zbar reads symbols stretched unevenly unreliably
};

class VectorFiles : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorFiles, MatchThePngModuleForModuleAndDecode) {
    const VectorCase& c = GetParam();
    TSymbolLook look;
    look.size = c.size;
    look.margin = c.margin;
    look.color = c.color;
    look.background = c.background;
    if (c.logo) {
        look.level = TQRECLevel::H;
        look.logoRatio = 24;
        look.scaledLogo = FramedLogo(190, 150);
    }
    const TRgbImage bitmap = MakeModuleBitmap(look, FromUtf8(kText));
    const TPictureSize size = look.OutputSizeFor(bitmap);
    TempFolder folder;
    for (const char* name : {"symbol.png", "symbol.svg", "symbol.pdf"}) SavePicture(look, bitmap, folder / name);

    const DecodedPicture png = testing::ReadPngFile(folder / "symbol.png");
    ASSERT_EQ(png.width, size.width);
    for (const char* name : {"symbol.svg", "symbol.pdf"}) {
        SCOPED_TRACE(name);
        const DecodedPicture drawn = Rasterise(folder / name, size);
        ASSERT_EQ(drawn.width, png.width);
        ASSERT_EQ(drawn.height, png.height);
        // The centre of every module outside the logo's edge, where the
        // renderers smooth differently, and inside the logo every tenth pixel.
        const TRgbaImage* logo = look.ScaledLogoImage();
        const TRect box = logo != nullptr ? OutputLogoRect(static_cast<int>(size.width), static_cast<int>(size.height),
                                                           logo->width, logo->height, look.logoRatio)
                                          : TRect{};
        const int edge = 6;  // the logo's transparent frame and the smoothing beside it
        const auto nearLogoEdge = [&](int x, int y) {
            const bool inside = x >= box.left - edge && x < box.right + edge && y >= box.top - edge &&
                                y < box.bottom + edge;
            const bool deepInside = x >= box.left + edge && x < box.right - edge && y >= box.top + edge &&
                                    y < box.bottom - edge;
            return logo != nullptr && inside && !deepInside;
        };
        int mismatches = 0;
        for (int r = 0; r < bitmap.height; ++r) {
            for (int col = 0; col < bitmap.width; ++col) {
                const int x = static_cast<int>((col + 0.5) * png.width / bitmap.width);
                const int y = static_cast<int>((r + 0.5) * png.height / bitmap.height);
                if (nearLogoEdge(x, y)) continue;
                if (!Near(drawn.PixelAt(x, y), png.PixelAt(x, y), 40)) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
        if (c.logo) {
            // The logo's flat colour covers the same pixels, give or take its
            // edge.
            int logoPixels = 0, logoMismatches = 0;
            for (int y = 0; y < png.height; ++y) {
                for (int x = 0; x < png.width; ++x) {
                    const bool inPng = png.PixelAt(x, y) == 0xA01EC8;
                    if (!inPng) continue;
                    ++logoPixels;
                    if (!Near(drawn.PixelAt(x, y), 0xA01EC8, 40)) ++logoMismatches;
                }
            }
            EXPECT_GT(logoPixels, 10000);
            EXPECT_LT(logoMismatches, logoPixels / 50);
        }
        if (c.decodes) {
            EXPECT_EQ(testing::DecodeQrBytes(drawn.Gray()), std::vector<std::string>{kText});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, VectorFiles,
    ::testing::Values(
        VectorCase{"Fixed1000NarrowMargin", {TSizeMode::kFixedSize, 1000, 1000, 10}, 1, 0x000000, kWhite, false, true},
        VectorCase{"SevenPixelsPerModuleRedOnYellow", {TSizeMode::kPixelsPerModule, 0, 0, 7}, 4, 0x0000C0, 0x80FFFF,
                   false, true},
        VectorCase{"Stretched600x400", {TSizeMode::kFixedSize, 600, 400, 10}, 2, 0xFF0000, kWhite, false, false},
        VectorCase{"WithLogo", {TSizeMode::kFixedSize, 777, 777, 10}, 1, 0x000000, kWhite, true, true}),
    [](const ::testing::TestParamInfo<VectorCase>& info) { return std::string(info.param.name); });

TEST(SvgDocument, OnePathOfRunsInExactColoursAtTheRasterSize) {
    TSymbolLook look;
    look.color = 0x0A0AC8;        // #c80a0a
    look.background = 0xEEDDCC;   // #ccddee, written short
    look.colorAlpha = 128;
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");
    const std::string svg = SvgDocument(look, bitmap, {1000, 1000});
    EXPECT_NE(svg.find("width=\"1000\" height=\"1000\" viewBox=\"0 0 23 23\">"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<path fill=\"#cde\" d=\"M0 0h23v23H0z\"/>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<path stroke=\"#c80a0a\" stroke-opacity=\"0.501961\" d=\"M1 1.5h7"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("preserveAspectRatio"), std::string::npos);

    // One stroke per run, far fewer than the dark modules.
    const std::vector<TModuleRun> runs = DarkModuleRuns(bitmap, look.background);
    size_t darkModules = 0;
    for (const TModuleRun& run : runs) darkModules += run.length;
    size_t strokes = 0;  // "h" and a length
    for (size_t i = 0; i + 1 < svg.size(); ++i) strokes += svg[i] == 'h' && std::isdigit(static_cast<unsigned char>(svg[i + 1]));
    EXPECT_EQ(strokes, runs.size() + 1);  // and the background's
    EXPECT_LT(runs.size() * 3, darkModules * 2);
}

TEST(DarkModuleRuns, JoinDarkModulesAlongEachRow) {
    TRgbImage bitmap(5, 2);
    FillImage(bitmap, kWhite);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}) {
        SetColorAt(bitmap.at(x, y), 0x123456);
    }
    EXPECT_EQ(DarkModuleRuns(bitmap, kWhite),
              (std::vector<TModuleRun>{{0, 0, 2}, {0, 3, 1}, {1, 1, 4}}));
}

std::string PdfInfo(const fs::path& file) {
    const testing::ProcessResult result = RunProcess("/usr/bin/pdfinfo", {file.string()}, file.parent_path());
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    return result.out;
}

TEST(PdfFile, OnePageAsLargeAsThePictureAtItsResolutionAndTheSameBytesEachTime) {
    TSymbolLook look;
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");
    TempFolder folder;
    SavePicture(look, bitmap, folder / "screen.pdf");
    SavePicture(look, bitmap, folder / "again.pdf");
    look.dotsPerInch = 300;
    SavePicture(look, bitmap, folder / "print.pdf");
    const std::string screen = PdfInfo(folder / "screen.pdf");
    EXPECT_NE(screen.find("Pages:           1\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Page size:       750 x 750 pts"), std::string::npos) << screen;
    EXPECT_NE(PdfInfo(folder / "print.pdf").find("Page size:       240 x 240 pts"), std::string::npos);
    EXPECT_EQ(testing::ReadBytes(folder / "screen.pdf"), testing::ReadBytes(folder / "again.pdf"));

    // The resolution decides whether a large picture fits the 200 inches a
    // side PDF viewers show: 20,000 pixels at 96 per inch do not, at 300 they do.
    look.size = {TSizeMode::kFixedSize, 20000, 100, 1};
    look.dotsPerInch = 0;
    EXPECT_THROW(SavePicture(look, bitmap, folder / "wall.pdf"), Error);
    EXPECT_FALSE(fs::exists(folder / "wall.pdf"));
    look.dotsPerInch = 300;
    SavePicture(look, bitmap, folder / "poster.pdf");
    EXPECT_NE(PdfInfo(folder / "poster.pdf").find("Page size:       4800 x 24 pts"), std::string::npos);
    // Every page is held to it, a label sheet's too.
    TByteString out("sheet.pdf");
    EXPECT_THROW(TPdfFile(out, 14500, 100), Error);
}

// A file system that fills up midway leaves the file that was there as it
// was, and no half-written document beside it.
TEST(VectorFileWriting, AFullDiskKeepsTheOldFile) {
    TempFolder folder;
    fs::create_directory(folder / "small");
    const testing::SmallFileSystem small(folder / "small", false);
    if (!small.Mounted()) GTEST_SKIP() << "no file system of the test's own can be mounted here";
    TSymbolLook look;
    for (const char* name : {"keep.svg", "keep.pdf"}) {
        const fs::path file = folder / "small" / name;
        testing::WriteBytes(file, "old");
        testing::WriteBytes(folder / "small" / "filler", std::string(56 * 1024, 'x'));
        // A version 40 symbol: more than the space left, in either format.
        const TRgbImage bitmap = MakeModuleBitmap(look, std::u16string(2900, u'7') + u"x");
        EXPECT_THROW(SavePicture(look, bitmap, file), FileError) << name;
        EXPECT_EQ(testing::ReadBytes(file), "old");
        fs::remove(folder / "small" / "filler");
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "small")) ++entries;
    EXPECT_EQ(entries, 2u);
}

// Transparency lives only in the formats that have it: a PNG gains an alpha
// channel only then.
TEST(TransparentPictures, PngGainsAlphaOnlyWhenAColourIsTransparent) {
    TSymbolLook look;
    look.size = {TSizeMode::kPixelsPerModule, 0, 0, 4};
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");
    TempFolder folder;
    SavePicture(look, bitmap, folder / "opaque.png");
    look.backgroundAlpha = 0;
    look.colorAlpha = 200;
    SavePicture(look, bitmap, folder / "clear.png");
    SavePicture(look, bitmap, folder / "clear.jpg");

    EXPECT_EQ(testing::ReadPngFile(folder / "opaque.png").pngColorType, 2);
    const DecodedPicture clear = testing::ReadPngFile(folder / "clear.png");
    EXPECT_EQ(clear.pngColorType, 6);
    ASSERT_EQ(clear.alpha.size(), static_cast<size_t>(clear.width) * clear.height);
    EXPECT_EQ(clear.alpha[0], 0);                          // the quiet zone
    EXPECT_EQ(clear.alpha[4 * clear.width + 4], 200);      // the finder's corner
    EXPECT_EQ(clear.PixelAt(4, 4), 0u);
    // A JPEG has no alpha: the same colours, opaque.
    EXPECT_EQ(testing::ReadJpegFile(folder / "clear.jpg").jpegComponents, 3);
}

uint64_t Fnv1a(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes) hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001b3;
    return hash;
}

// Without a resolution or transparency the raster files keep the bytes of
// earlier releases (recorded from one): nobody's stored files change.
TEST(RasterFiles, KeepTheBytesOfEarlierReleases) {
    TSymbolLook look;
    look.size = {TSizeMode::kFixedSize, 333, 333, 10};
    look.color = 0x933A1F;  // #1F3A93
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");
    TempFolder folder;
    const struct {
        const char* name;
        size_t size;
        uint64_t hash;
    } cases[] = {
        {"a.png", 1353, 0xf058b3e538936feb},
        {"a.jpg", 26531, 0x72b14af6c4b9edd9},
        {"a.gif", 3862, 0x6ceb0204c5548774},
        {"a.bmp", 333054, 0x8d2c0d8a03e47d88},
    };
    for (const auto& c : cases) {
        SavePicture(look, bitmap, folder / c.name);
        const std::string bytes = testing::ReadBytes(folder / c.name);
        EXPECT_EQ(bytes.size(), c.size) << c.name;
        EXPECT_EQ(Fnv1a(bytes), c.hash) << c.name;
    }
}

TEST(Resolution, StatedOnlyWhenGiven) {
    TSymbolLook look;
    look.size = {TSizeMode::kPixelsPerModule, 0, 0, 3};
    const TRgbImage bitmap = MakeModuleBitmap(look, u"Product 1");
    TempFolder folder;
    for (const int dpi : {0, 300}) {
        SCOPED_TRACE(dpi);
        look.dotsPerInch = dpi;
        const std::string stem = "at" + std::to_string(dpi);
        for (const char* extension : {".png", ".jpg", ".bmp"}) SavePicture(look, bitmap, folder / (stem + extension));
        const uint32_t perMetre = dpi == 0 ? 0 : 11811;
        EXPECT_EQ(testing::ReadPngFile(folder / (stem + ".png")).pngPixelsPerMetre, perMetre);
        const DecodedPicture jpeg = testing::ReadJpegFile(folder / (stem + ".jpg"));
        EXPECT_EQ(jpeg.jpegDensityUnit, dpi == 0 ? 0 : 1);
        EXPECT_EQ(jpeg.jpegDensityX, dpi == 0 ? 1 : 300);
        EXPECT_EQ(jpeg.jpegDensityY, dpi == 0 ? 1 : 300);
        const DecodedPicture bmp = testing::ReadBmpFile(folder / (stem + ".bmp"));
        EXPECT_EQ(bmp.bmpPixelsPerMetreX, perMetre);
        EXPECT_EQ(bmp.bmpPixelsPerMetreY, perMetre);
    }
    // The resolution changes the header and nothing else.
    EXPECT_EQ(testing::ReadPngFile(folder / "at0.png").rgb, testing::ReadPngFile(folder / "at300.png").rgb);
    const std::string plain = testing::ReadBytes(folder / "at0.bmp"), stated = testing::ReadBytes(folder / "at300.bmp");
    EXPECT_EQ(plain.substr(0, 38), stated.substr(0, 38));
    EXPECT_EQ(plain.substr(46), stated.substr(46));
}

} // namespace
} // namespace plenquor
