// plenquor-batch's choices for print: the level and the quiet zone read back
// from the pictures themselves, the resolution from the files' headers,
// vector files, and colours with transparency.
#include "core/text.h"
#include "tests/cli/batch_command_fixture.h"

#include <array>
#include <cstdlib>

namespace plenquor {
namespace {

namespace fs = std::filesystem;
using testing::DecodedPicture;
using testing::ProcessResult;

// The 32 format codewords: 2 level bits and 3 mask bits, 10 bits of BCH
// code (generator x^10 + x^8 + x^5 + x^4 + x^2 + x + 1), masked with 0x5412.
uint32_t FormatCodeword(uint32_t data) {
    // The five data bits are shifted above ten zero bits and divided by the generator, 0x537, one
    // bit at a time from bit 14 down, leaving the BCH part in the low ten bits. For data 0 the
    // remainder is 0, so the codeword is just 0x5412.
    uint32_t remainder = data << 10;
    for (int bit = 14; bit >= 10; --bit) {
        if (remainder & (1u << bit)) remainder ^= 0x537u << (bit - 10);
    }
    return (data << 10 | remainder) ^ 0x5412;
}

// The error correction level stated by the format bits beside the top-left
// finder pattern of a picture with `pixelsPerModule` and `quietZone`: "L",
// "M", "Q", "H", or "?" when the bits are no codeword.
std::string LevelOfPicture(const DecodedPicture& picture, int pixelsPerModule, int quietZone) {
    // Samples the middle pixel of a module; any colour but pure white counts as dark.
    const auto dark = [&](int column, int row) {
        const int x = (quietZone + column) * pixelsPerModule + pixelsPerModule / 2;
        const int y = (quietZone + row) * pixelsPerModule + pixelsPerModule / 2;
        return picture.PixelAt(x, y) != 0xFFFFFF;
    };
    // Along row 8 from the left (skipping the timing column), then up column 8.
    uint32_t bits = 0;
    // Each sample is shifted in at the bottom, so the first module read ends up as bit 14 of the
    // 15.
    const auto take = [&](int column, int row) { bits = bits << 1 | (dark(column, row) ? 1 : 0); };
    for (int column = 0; column < 6; ++column) take(column, 8);
    take(7, 8);
    take(8, 8);
    take(8, 7);
    // Row 6 is passed over on the way up, as column 6 was on the way along.
    for (int row = 5; row >= 0; --row) take(8, row);
    // The level is the top two of the five data bits, so data 8 (01000) has level bits 01, which
    // is 'L'.
    static constexpr std::array<const char*, 4> kLevels = {"M", "L", "H", "Q"};  // level bits 00, 01, 10, 11
    // All 32 codewords are tried. Bits that match none, such as those from samples taken with the
    // wrong quiet zone, give '?'.
    for (uint32_t data = 0; data < 32; ++data) {
        if (FormatCodeword(data) == bits) return kLevels[data >> 3];
    }
    return "?";
}

// The light pixels left of the first dark one on the row through the
// middle of the top-left finder pattern.
int QuietZonePixels(const DecodedPicture& picture, int pixelsPerModule, int quietZone) {
    // Module row 3 is the middle of the finder pattern's seven rows, so the first dark pixel on it
    // is the pattern's left edge. With 6 pixels per module and a quiet zone of 4, this is pixel
    // row 42 and the expected count is 24.
    const int y = (quietZone + 3) * pixelsPerModule;
    int x = 0;
    while (x < picture.width && picture.PixelAt(x, y) == 0xFFFFFF) ++x;
    return x;
}

// Each case writes one symbol at 6 pixels per module and reads its level and quiet zone back from
// the pixels. The default is level L with a quiet zone of 1, and 'wide' gives 2. A logo raises the
// level to H, while a logo beside a chosen M keeps M with a warning.
TEST_F(BatchCommand, TheLevelAndQuietZoneChosenAreThoseOfTheWrittenSymbols) {
    folder.Write("items.txt", "Product 7\n");
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    testing::WriteTestPng(folder / "logo.png", 8, 8, 4, pixels);
    const struct {
        std::vector<std::string> options;
        const char* level;
        int quietZone;
        const char* warning;  // part of what stderr says, or empty
    } cases[] = {
        {{}, "L", 1, ""},
        {{"--level", "m", "--quiet-zone", "4"}, "M", 4, ""},
        {{"--level", "Q", "--quiet-zone", "0"}, "Q", 0, ""},
        {{"--level", "H", "--margin", "wide"}, "H", 2, ""},
        {{"--logo", "logo.png", "--logo-ratio", "5", "--quiet-zone", "40"}, "H", 40, ""},
        {{"--logo", "logo.png", "--level", "M"}, "M", 1, "level M may not restore"},
    };
    int run = 0;
    for (const auto& c : cases) {
        // Each case writes into its own folder, so no run can see the pictures of the one before.
        const std::string out = "out" + std::to_string(++run);
        std::vector<std::string> arguments = {"-o", out, "--pps", "6", "--format", "png"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("items.txt");
        SCOPED_TRACE(out);
        const ProcessResult result = Run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        if (*c.warning != '\0') {
            EXPECT_NE(result.err.find(c.warning), std::string::npos) << result.err;
        }
        const DecodedPicture picture = testing::ReadPngFile(folder / out / "Output 1.png");
        EXPECT_EQ(LevelOfPicture(picture, 6, c.quietZone), c.level);
        EXPECT_EQ(QuietZonePixels(picture, 6, c.quietZone), 6 * c.quietZone);
    }
}

// PNG, JPEG and BMP are each written once without --dpi and once with 300. 300 per inch is 11811
// pixels per metre, which PNG and BMP state. JPEG states 300 with density unit 1 (dots per inch),
// and without --dpi these fields are 0.
TEST_F(BatchCommand, StatesTheResolutionAskedForAndOnlyThen) {
    folder.Write("items.txt", "Product 7\n");
    for (const char* format : {"png", "jpeg", "bmp"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Run({"-o", std::string("plain-") + format, "--format", format, "items.txt"}).exitStatus, 0);
        ASSERT_EQ(Run({"-o", std::string("print-") + format, "--format", format, "--dpi", "300", "items.txt"}).exitStatus, 0);
    }
    EXPECT_EQ(testing::ReadPngFile(folder / "print-png/Output 1.png").pngPixelsPerMetre, 11811u);
    EXPECT_EQ(testing::ReadPngFile(folder / "plain-png/Output 1.png").pngPixelsPerMetre, 0u);
    const DecodedPicture jpeg = testing::ReadJpegFile(folder / "print-jpeg/Output 1.jpg");
    EXPECT_EQ(jpeg.jpegDensityUnit, 1);
    EXPECT_EQ(jpeg.jpegDensityX, 300);
    EXPECT_EQ(testing::ReadJpegFile(folder / "plain-jpeg/Output 1.jpg").jpegDensityUnit, 0);
    EXPECT_EQ(testing::ReadBmpFile(folder / "print-bmp/Output 1.bmp").bmpPixelsPerMetreX, 11811u);
    EXPECT_EQ(testing::ReadBmpFile(folder / "plain-bmp/Output 1.bmp").bmpPixelsPerMetreY, 0u);

    // The GIF run still succeeds, with stderr saying that --dpi is left out.
    const ProcessResult gif = Run({"-o", "gif", "--format", "gif", "--dpi", "300", "items.txt"});
    EXPECT_EQ(gif.exitStatus, 0);
    EXPECT_NE(gif.err.find("--dpi is left out"), std::string::npos) << gif.err;
}

TEST_F(BatchCommand, WritesVectorFilesByFormatTitledAndReadBack) {
    folder.Write("items.txt", "Product 7\nProduct <8> & more\n");
    // The second item's '<', '>' and '&' are checked in the SVG title, escaped, and in the EPS
    // title, as given. With --dpi 254 the SVG states its size in millimetres, and the EPS bounding
    // box for a 500-pixel size is 375, three quarters of it.
    const struct {
        const char* format;
        std::vector<std::string> options;
        const char* opening;  // the file's first bytes
        std::vector<std::string> holds;  // what the second item's file says besides
    } cases[] = {
        {"svg", {"--size", "500x500"},
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"500\" height=\"500\"",
         {"<title>Product &lt;8&gt; &amp; more</title>", ">Plenquor "}},
        // 500 pixels at 254 per inch are 50 mm.
        {"svg", {"--size", "500x500", "--dpi", "254"},
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50mm\" height=\"50mm\"", {}},
        {"PDF", {"--dpi", "254"}, "%PDF-", {}},
        {"eps", {"--size", "500x500"}, "%!PS-Adobe-3.0 EPSF-3.0\n",
         {"\n%%Title: (Product <8> & more)\n", "\n%%Creator: (Plenquor ", "\n%%BoundingBox: 0 0 375 375\n"}},
    };
    int run = 0;
    for (const auto& c : cases) {
        // The run number joins the format in the trace because svg appears twice.
        SCOPED_TRACE(c.format + (" " + std::to_string(run)));
        const std::string out = "out" + std::to_string(run++);
        std::vector<std::string> arguments = {"-o", out, "--format", c.format, "--verify", "items.txt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProcessResult result = Run(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        // The extension is the format in lower case, so 'PDF' gives '.pdf'.
        const std::string extension = "." + AsciiLowerCase(c.format);
        EXPECT_EQ(Listing(out), (std::set<std::string>{"Output 1" + extension, "Output 2" + extension}));
        const std::string bytes = testing::ReadBytes(folder / out / ("Output 2" + extension));
        EXPECT_TRUE(bytes.starts_with(c.opening)) << bytes.substr(0, 100);
        for (const std::string& held : c.holds) EXPECT_NE(bytes.find(held), std::string::npos) << held;
    }
}

// Without Ghostscript an EPS file cannot be read back: --verify says so
// before anything is written, and the files alone are still made.
TEST_F(BatchCommand, VerifyingEpsWithoutGhostscriptIsRefused) {
    folder.Write("items.txt", "Product 7\n");
    fs::create_directory(folder / "no-programs");
    // PATH is saved, set to an empty folder for the two runs so that no Ghostscript is found, and
    // restored before any check, so later processes use the original path. A missing PATH comes
    // back as an empty one.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder / "no-programs").c_str(), 1);
    const ProcessResult verified = Run({"-o", "verified", "--format", "eps", "--verify", "items.txt"});
    const ProcessResult plain = Run({"-o", "plain", "--format", "eps", "items.txt"});
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(verified.exitStatus, 2);
    EXPECT_NE(verified.err.find("--verify cannot check the pictures: EPS files are read back with Ghostscript"),
              std::string::npos)
        << verified.err;
    // The refusal comes before any picture, so not even the output folder is made.
    EXPECT_FALSE(fs::exists(folder / "verified"));
    EXPECT_EQ(plain.exitStatus, 0) << plain.err;
    EXPECT_EQ(Listing("plain"), (std::set<std::string>{"Output 1.eps"}));
}

TEST_F(BatchCommand, ColoursWithTransparencyWhereTheFormatHasIt) {
    folder.Write("items.txt", "Product 7\n");
    const ProcessResult png =
        Run({"-o", "png", "--pps", "4", "--color", "navy", "--background", "transparent", "items.txt"});
    ASSERT_EQ(png.exitStatus, 0) << png.err;
    const DecodedPicture picture = testing::ReadPngFile(folder / "png/Output 1.png");
    // With pps 4 and the default quiet zone of 1, pixel (0,0) lies in the transparent background
    // and pixel (4,4) in the finder pattern's first module, dark and opaque. The alpha is one byte
    // per pixel, row by row.
    ASSERT_FALSE(picture.alpha.empty());
    EXPECT_EQ(picture.alpha[0], 0);
    EXPECT_EQ(picture.PixelAt(4, 4), 0x800000u);  // navy: 0x00BBGGRR
    EXPECT_EQ(picture.alpha[4 * picture.width + 4], 255);

    // Where the format has no alpha, the run still succeeds and the warning is printed.
    const ProcessResult jpeg = Run({"-o", "jpeg", "--format", "jpeg", "--background", "#FFFF0080", "items.txt"});
    EXPECT_EQ(jpeg.exitStatus, 0);
    EXPECT_NE(jpeg.err.find("A JPEG file has no transparency"), std::string::npos) << jpeg.err;

    const ProcessResult eps = Run({"-o", "eps", "--format", "eps", "--background", "transparent", "items.txt"});
    EXPECT_EQ(eps.exitStatus, 0);
    EXPECT_NE(eps.err.find("An EPS file has no transparency"), std::string::npos) << eps.err;

    // A colour equal to the background, here yellow given by name and by hex, is a usage error
    // that states the luminance difference.
    const ProcessResult same = Run({"-o", "same", "--color", "yellow", "--background", "#ffff00", "items.txt"});
    EXPECT_EQ(same.exitStatus, 2);
    EXPECT_NE(same.err.find("the colour of the background differ in luminance by 0 %"), std::string::npos) << same.err;
}

} // namespace
} // namespace plenquor
