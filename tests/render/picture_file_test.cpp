/*
 * Checks how the renderer writes its pictures to files. The format comes from the file name's
 * extension. Each format's bytes begin with their own signature and decode to the composed
 * picture's size, with the exact pixels for the lossless formats, and a QR reader still finds the
 * text. The fixture sets a 330 by 330 output and one text before each test. Failure tests cap the
 * file size or aim at folders that can't be written. They check that the FileError names the
 * target, that an old file keeps its bytes, and that no stray file is left.
 */
#include "render/picture_file.h"
#include "render/symbol_renderer.h"

#include "core/errors.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/picture_readers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace plenquor {
namespace {

using testing::DecodedPicture;
using testing::TempFolder;

// Only the part after the last dot counts, compared without case. So "a.bmp.png" is PNG, a dot
// inside a folder name ("folder.png/name") is ignored, and jpe, tif, no extension or a trailing
// dot all fall back to BMP.
TEST(PictureFormatForFile, LowerCasedExtensionFromTheLastDot) {
    const std::pair<const char*, TPictureFormat> cases[] = {
        {"a.png", TPictureFormat::kPng},        {"A.PNG", TPictureFormat::kPng},
        {".png", TPictureFormat::kPng},         {"a.jpg", TPictureFormat::kJpeg},
        {"a.JPEG", TPictureFormat::kJpeg},      {"a.Jpeg", TPictureFormat::kJpeg},
        {"a.gif", TPictureFormat::kGif},        {"a.bmp", TPictureFormat::kBmp},
        {"a.jpe", TPictureFormat::kBmp},        {"a.tif", TPictureFormat::kBmp},
        {"noextension", TPictureFormat::kBmp},  {"a.png.bmp", TPictureFormat::kBmp},
        {"a.bmp.png", TPictureFormat::kPng},    {"folder.png/name", TPictureFormat::kBmp},
        {"a.", TPictureFormat::kBmp},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(PictureFormatForFile(name), format) << name;
}

enum class Magic { kPng, kJpeg, kGif, kBmp };

// Tells the formats apart by the leading signature bytes alone. Anything not PNG, JPEG or GIF
// counts as BMP, so a BMP file is only checked through ExpectFormatProperties.
Magic MagicOf(const std::string& bytes) {
    if (bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0) return Magic::kPng;
    if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return Magic::kJpeg;
    if (bytes.rfind("GIF8", 0) == 0) return Magic::kGif;
    return Magic::kBmp;
}

// Checks the header fields each writer is expected to use: 8-bit PNG, baseline three-component
// JPEG, a one-frame GIF whose palette fits 256 entries, and uncompressed 24-bit BMP.
void ExpectFormatProperties(Magic magic, const DecodedPicture& picture) {
    switch (magic) {
    case Magic::kPng:
        EXPECT_EQ(picture.pngColorType, 2);  // truecolour, no alpha
        EXPECT_EQ(picture.pngBitDepth, 8);
        EXPECT_FALSE(picture.pngInterlaced);
        break;
    case Magic::kJpeg:
        EXPECT_TRUE(picture.jpegBaseline);
        EXPECT_FALSE(picture.jpegProgressive);
        EXPECT_EQ(picture.jpegComponents, 3);
        break;
    case Magic::kGif:
        EXPECT_EQ(picture.gifFrames, 1);
        EXPECT_LE(picture.gifPaletteSize, 256);
        break;
    case Magic::kBmp:
        EXPECT_EQ(picture.bmpBitsPerPixel, 24);
        EXPECT_EQ(picture.bmpCompression, 0);
        break;
    }
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed 330 by 330 pixels, so every test below expects decoded pictures of that size
        // unless it changes the size again.
        renderer_.SetOutputSize(TSizeMode::kFixedSize, 330, 330, 10);
        ASSERT_TRUE(renderer_.UpdateQR(kText));
    }

    static constexpr char16_t kText[] = u"Plenquor picture 42";
    TempFolder folder_;
    TSymbolRenderer renderer_;
};

TEST_F(PictureFiles, EveryFormatReadsBackAndDecodes) {
    const std::pair<const char*, Magic> cases[] = {
        {"out.png", Magic::kPng},  {"out.jpg", Magic::kJpeg}, {"out.JPEG", Magic::kJpeg},
        {"out.gif", Magic::kGif},  {"out.bmp", Magic::kBmp},  {"out.jpe", Magic::kBmp},
        {"out.tif", Magic::kBmp},  {"out", Magic::kBmp},
    };
    // Composed once, before any save, so each file in the loop is compared against the same
    // pixels.
    const TRgbImage composed = renderer_.ComposeOutputPicture();
    for (const auto& [name, magic] : cases) {
        SCOPED_TRACE(name);
        // Saving into the same folder each time. The names differ even where they map to the same
        // format ("out.jpg" and "out.JPEG"), so each case adds one file.
        renderer_.DosyayiKaydet(folder_ / name);
        EXPECT_EQ(MagicOf(folder_.Read(name)), magic);
        const DecodedPicture picture = testing::ReadPictureFile(folder_ / name);
        EXPECT_EQ(picture.width, 330);
        EXPECT_EQ(picture.height, 330);
        ExpectFormatProperties(magic, picture);
        // JPEG is lossy, so for it only the size, header and decoded text are checked.
        if (magic != Magic::kJpeg) {
            EXPECT_EQ(picture.rgb, composed.pixels);  // lossless formats keep every pixel
        }
        EXPECT_EQ(testing::DecodeQrBytes(picture.Gray()), std::vector<std::string>{"Plenquor picture 42"});
    }
    EXPECT_EQ(folder_.EntryCount(), std::size(cases));  // no temporary file left behind
}

TEST_F(PictureFiles, TinyAndThinPicturesReadBackInEveryFormat) {
    // Sizes far too small to hold the symbol at 10 pixels a module, including one-pixel rows and
    // columns, so every writer must cope with degenerate rasters.
    const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {50, 2}};
    for (const auto& [width, height] : sizes) {
        renderer_.SetOutputSize(TSizeMode::kFixedSize, width, height, 10);
        const TRgbImage composed = renderer_.ComposeOutputPicture();
        for (const char* name : {"tiny.png", "tiny.jpg", "tiny.gif", "tiny.bmp"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height));
            renderer_.DosyayiKaydet(folder_ / name);
            const DecodedPicture picture = testing::ReadPictureFile(folder_ / name);
            EXPECT_EQ(picture.width, width);
            EXPECT_EQ(picture.height, height);
            if (std::string(name) != "tiny.jpg") {
                EXPECT_EQ(picture.rgb, composed.pixels);
            }
        }
    }
}

TEST_F(PictureFiles, ColouredSymbolsAndLogosKeepEveryPixelInPng) {
    // Each kind of row the PNG writer filters differently: repeated rows,
    // module boundaries in grey and in colour, and a smooth logo.
    std::vector<uint8_t> gradient;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            gradient.insert(gradient.end(), {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 6), 90,
                                             static_cast<uint8_t>(x < 20 ? 255 : 120)});
    testing::WriteTestPng(folder_ / "logo.png", 40, 40, 4, gradient);
    // Black, 0x0000FF and a mixed colour, each with and without a logo, give six pictures that
    // must round-trip through PNG byte for byte.
    for (const TColor color : {TColor{0}, TColor{0x0000FF}, TColor{0x336699}}) {
        renderer_.SetQRColor(color);
        ASSERT_TRUE(renderer_.UpdateQR(kText));
        for (const bool logo : {false, true}) {
            if (logo) renderer_.LogoEkle(folder_ / "logo.png");
            else renderer_.ClearLogo();
            renderer_.DosyayiKaydet(folder_ / "out.png");
            // Composed again after the save, so a save that changed the renderer's state would
            // show as a mismatch here.
            EXPECT_EQ(testing::ReadPngFile(folder_ / "out.png").rgb, renderer_.ComposeOutputPicture().pixels)
                << std::hex << color << " logo " << logo;
        }
    }
}

TEST_F(PictureFiles, ATwoColourSymbolStaysTwoColoursInGif) {
    renderer_.SetQRColor(0xFF0000);  // blue
    ASSERT_TRUE(renderer_.UpdateQR(kText));
    renderer_.DosyayiKaydet(folder_ / "blue.gif");
    const DecodedPicture picture = testing::ReadGifFile(folder_ / "blue.gif");
    // A palette sized to the colours used: two entries, not padded to 256.
    EXPECT_EQ(picture.gifPaletteSize, 2);
    EXPECT_EQ(picture.DistinctColors(), 2u);
    EXPECT_EQ(picture.PixelAt(0, 0), kWhite);
    // The margin pixel at the corner stays white, and 20 pixels in lies inside the finder pattern
    // at 10 pixels a module.
    EXPECT_EQ(picture.PixelAt(20, 20), 0xFF0000u);  // finder corner, module 2 at 10 px
}

TEST_F(PictureFiles, AManyColouredLogoIsQuantisedToAPaletteAndStillDecodes) {
    // A 64 x 64 gradient: 4096 colours, more than a GIF palette holds.
    std::vector<uint8_t> gradient;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            gradient.insert(gradient.end(), {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
        }
    testing::WriteTestPng(folder_ / "logo.png", 64, 64, 4, gradient);
    // A smaller logo ratio than the default, before the logo is added, so the quantised picture
    // still decodes as the text.
    renderer_.ChangeLogoRatio(15);
    renderer_.LogoEkle(folder_ / "logo.png");
    ASSERT_GT(renderer_.ComposeOutputPicture().pixels.size(), 0u);

    renderer_.DosyayiKaydet(folder_ / "logo.gif");
    const DecodedPicture picture = testing::ReadGifFile(folder_ / "logo.gif");
    EXPECT_LE(picture.gifPaletteSize, 256);
    // More than the symbol's two colours survive, so the logo is quantised rather than flattened
    // into the symbol's colours.
    EXPECT_GT(picture.DistinctColors(), 2u);
    EXPECT_EQ(testing::DecodeQrBytes(picture.Gray()), std::vector<std::string>{"Plenquor picture 42"});
}

TEST_F(PictureFiles, AFailedWriteKeepsTheOldFileAndLeavesNothingElse) {
    for (const char* name : {"keep.png", "keep.jpg", "keep.gif", "keep.bmp"}) {
        SCOPED_TRACE(name);
        const std::string old = "the picture that was here";
        const auto file = folder_.Write(name, old);
        {
            // Caps the size of files written while this object lives, so each format's save fails
            // after about 100 bytes. The cap ends at the closing brace, before the old file is
            // read back.
            const testing::FileSizeLimit limit(100);  // fails part-way, like a full disk
            try {
                renderer_.DosyayiKaydet(file);
                ADD_FAILURE() << "no error";
            } catch (const FileError& e) {
                // The error names the target file, not any intermediate file the save may have
                // used.
                EXPECT_EQ(e.path(), file);
                EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(folder_.Read(name), old);
    }
    // Only the four files written by the test remain: a failed save leaves nothing beside them.
    EXPECT_EQ(folder_.EntryCount(), 4u);
}

TEST_F(PictureFiles, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    folder_.Write("plain-file", "x");
    // A folder that doesn't exist and a path through a plain file. Both fail whatever the
    // process's rights.
    std::vector<std::filesystem::path> targets = {folder_ / "missing" / "out.png", folder_ / "plain-file" / "out.png"};
    const auto locked = folder_ / "locked";
    std::filesystem::create_directory(locked);
    // Read and search only, so no file can be created inside.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) targets.push_back(locked / "out.png");  // root writes anywhere
    for (const auto& target : targets) {
        try {
            renderer_.DosyayiKaydet(target);
            ADD_FAILURE() << target << " was written";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
        }
    }
    // Owner rights come back before the folder is read. It must be empty, so the refused save
    // created no file there.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

} // namespace
} // namespace plenquor
