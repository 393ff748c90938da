// Pictures written by the program's own SavePicture, in every format and in
// the looks users choose, are read back and pass; damaged, foreign or wrong
// pictures fail with a sentence saying why.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "qr/symbol_data_bytes.h"
#include "render/symbol_picture.h"
#include "tests/support/picture_readers.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zbar_reader.h"
#include "verify/picture_check.h"

#include <functional>
#include <thread>

namespace plenquor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Every picture format the tests go through.
constexpr TPictureFormat kFormats[] = {TPictureFormat::kPng, TPictureFormat::kJpeg, TPictureFormat::kGif,
                                       TPictureFormat::kBmp, TPictureFormat::kSvg,  TPictureFormat::kPdf,
                                       TPictureFormat::kEps};

constexpr TColor kNavy = 0x800000, kYellow = 0x00FFFF, kRed = 0x0000FF;

// The suite shares one temporary folder holding the logo and the pictures written, made once in
// SetUpTestSuite and removed in TearDownTestSuite.
class PictureCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder;
        // A flat logo with a dark bar, so it hides modules as a real one does.
        std::vector<uint8_t> logo(48 * 48 * 3, 0);
        // i steps through three bytes per pixel, and (i / 3) % 48 is the pixel's column, so
        // columns 17 to 31 form the bar.
        for (size_t i = 0; i < logo.size(); i += 3) {
            const bool bar = (i / 3) % 48 > 16 && (i / 3) % 48 < 32;
            logo[i] = bar ? 20 : 250;
            logo[i + 1] = bar ? 20 : 140;
            logo[i + 2] = bar ? 60 : 0;
        }
        testing::WriteTestPng(*folder_ / "logo.png", 48, 48, 3, logo);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // The file SavePicture writes for `text` in `format`, as bytes.
    static std::string Written(const TSymbolLook& look, const std::u16string& text, TPictureFormat format) {
        // One file name per format, so each call overwrites the last picture in that format;
        // pictures are therefore written one after another, never from several threads.
        const auto file = *folder_ / (std::string("picture") + FileExtensionFor(format));
        SavePicture(look, MakeModuleBitmap(look, text), file);
        return folder_->Read(file.filename().string());
    }

    static testing::TempFolder* folder_;
};

testing::TempFolder* PictureCheck::folder_ = nullptr;

struct LookCase {
    const char* name;
    // Changes the default options into this case's look.
    std::function<void(TSymbolLookOptions&)> set;
    std::u16string text = u"Product 42";
};

const LookCase kLooks[] = {
    {"default look", [](TSymbolLookOptions&) {}},
    {"logo at level H", [](TSymbolLookOptions& o) { o.logoFile = "logo.png"; }},
    {"navy on yellow", [](TSymbolLookOptions& o) { o.color = kNavy; o.background = kYellow; }},
    {"red on white", [](TSymbolLookOptions& o) { o.color = kRed; }},
    {"one pixel per module",
     [](TSymbolLookOptions& o) { o.size = {TSizeMode::kPixelsPerModule, 0, 0, 1}; }},
    {"two pixels per module, no quiet zone",
     [](TSymbolLookOptions& o) { o.size = {TSizeMode::kPixelsPerModule, 0, 0, 2}; o.margin = 0; }},
    {"quiet zone of 40 modules", [](TSymbolLookOptions& o) { o.margin = 40; }},
    {"stretched to 1000 x 600", [](TSymbolLookOptions& o) { o.size.height = 600; }},
    {"transparent background", [](TSymbolLookOptions& o) { o.color = kNavy; o.backgroundAlpha = 0; }},
    {"long UTF-8 text", [](TSymbolLookOptions& o) { o.encoding = qrUTF8BOM; },
     std::u16string(300, u'\u00E9') + u"\u20AC"},
    {"logo over a large symbol, no quiet zone", [](TSymbolLookOptions& o) { o.logoFile = "logo.png"; o.margin = 0; },
     std::u16string(700, u'x')},
    {"version 40 at one pixel per module",
     [](TSymbolLookOptions& o) { o.size = {TSizeMode::kPixelsPerModule, 0, 0, 1}; }, std::u16string(2900, u'y')},
};

TEST_F(PictureCheck, WrittenPicturesPassInEveryFormat) {
    for (const LookCase& c : kLooks) {
        TSymbolLookOptions options;
        c.set(options);
        // Cases name the logo relative to the suite's folder, and the full path is filled in here.
        if (!options.logoFile.empty()) options.logoFile = *folder_ / options.logoFile;
        const TSymbolLook look = MakeSymbolLook(options);
        for (TPictureFormat format : kFormats) {
            SCOPED_TRACE(std::string(c.name) + " as " + FileExtensionFor(format));
            const auto result = CheckPictureBytes(Written(look, c.text, format), format,
                                                  SymbolDataBytes(c.text, look.encoding));
            // gtest evaluates the streamed message only when the expectation fails, and then
            // `result` holds a value.
            EXPECT_EQ(result, std::nullopt) << *result;
        }
    }
}

TEST_F(PictureCheck, DamagedFilesFailInEveryFormat) {
    const TSymbolLook look = MakeSymbolLook({});
    for (TPictureFormat format : kFormats) {
        const std::string whole = Written(look, u"Item", format);
        const struct {
            const char* name;
            std::string bytes;
        } damages[] = {
            {"cut in half", whole.substr(0, whole.size() / 2)},
            {"cut after its first bytes", whole.substr(0, 12)},
            {"not a picture", "Item, as a line of text\n"},
        };
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(FileExtensionFor(format)) + " " + damage.name);
            const auto result = CheckPictureBytes(damage.bytes, format, "Item");
            ASSERT_TRUE(result.has_value());
            // Every reason must read as a sentence: starting with "The " and ending with a full
            // stop.
            EXPECT_THAT(*result, StartsWith("The "));
            EXPECT_THAT(*result, ::testing::EndsWith("."));
        }
    }
}

TEST_F(PictureCheck, BytesFlippedInsideAPngAreCaught) {
    std::string bytes = Written(MakeSymbolLook({}), u"Item", TPictureFormat::kPng);
    // Inverts the four bytes in the middle of the file.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 4; ++i) bytes[i] = static_cast<char>(~bytes[i]);
    const auto result = CheckPictureBytes(bytes, TPictureFormat::kPng, "Item");
    ASSERT_TRUE(result.has_value());
    // The flipped bytes fall inside PNG data, where a CRC or decoding check rejects them before
    // any symbol is looked for.
    EXPECT_THAT(*result, StartsWith("The PNG picture cannot be decoded: "));
}

// CRC-32 as PNG chunks carry it, bit by bit.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        // Shifts out one bit at a time; 0 - (crc & 1) is all ones when the low bit is set, so the
        // polynomial is applied only then.
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, size_t offset, uint32_t value) {
    // Writes most significant byte first: 20000 becomes 00 00 4E 20.
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (24 - 8 * i));
}

TEST_F(PictureCheck, AHeaderClaimingAHugeSizeFailsBeforeTakingTheMemory) {
    const struct {
        TPictureFormat format;
        std::function<void(std::string&)> forge;
        const char* reason;
    } cases[] = {
        {TPictureFormat::kBmp,
         [](std::string& bmp) { bmp.replace(18, 8, "\xFF\xFF\x00\x00\xFF\xFF\x00\x00", 8); },  // 65535 x 65535
         "states a size of 65535 x 65535 pixels"},
        {TPictureFormat::kPng,
         [](std::string& png) {  // 20000 x 20000 in IHDR, with a CRC to match
             // After the 8-byte signature and the IHDR length and type, width sits at byte 16 and
             // height at byte 20; the CRC follows the 13 data bytes at byte 29 and covers the type
             // and data, the 17 bytes from byte 12.
             PutBigEndian(png, 16, 20000);
             PutBigEndian(png, 20, 20000);
             PutBigEndian(png, 29, Crc32(std::string_view(png).substr(12, 17)));
         },
         "the file is too short for the size it states"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FileExtensionFor(c.format));
        std::string bytes = Written(MakeSymbolLook({}), u"Item", c.format);
        c.forge(bytes);
        const auto result = CheckPictureBytes(bytes, c.format, "Item");
        ASSERT_TRUE(result.has_value());
        EXPECT_THAT(*result, HasSubstr(c.reason));
    }
}

TEST_F(PictureCheck, OtherDataAreNamedByTheirFirstDifferentByte) {
    // "Item 1234" is 9 bytes; compared with "Item 1299" the first difference is at index 7, which
    // the message counts from 1 as byte 8; "Item 1234 and more" agrees through all 9 bytes, so it
    // differs from byte 10 on.
    const std::string bytes = Written(MakeSymbolLook({}), u"Item 1234", TPictureFormat::kPng);
    EXPECT_EQ(CheckPictureBytes(bytes, TPictureFormat::kPng, "Item 1299"),
              "The symbol's data differ from the item's from byte 8 on: the symbol holds 9 bytes, the item 9.");
    EXPECT_EQ(CheckPictureBytes(bytes, TPictureFormat::kPng, "Item 1234 and more"),
              "The symbol's data differ from the item's from byte 10 on: the symbol holds 9 bytes, the item 18.");
}

// A PNG of the given symbols side by side, or a blank one for none.
std::string PngOfSymbols(const testing::TempFolder& folder, const std::vector<std::u16string>& texts) {
    // Each symbol gets a square 116 pixels wide: a 21-module grid plus a margin of 4 on each side
    // is 29 modules, at 4 pixels per module.
    const int side = 29 * 4;
    // With no texts, the picture is one blank square wide.
    const int width = side * std::max<int>(1, static_cast<int>(texts.size()));
    std::vector<uint8_t> gray(static_cast<size_t>(width) * side, 255);
    for (size_t i = 0; i < texts.size(); ++i) {
        // Symbols are placed side by side, the i-th starting at column i × side.
        const auto symbol = testing::RenderModules(BuildModuleGrid(texts[i], qrAuto), 4, 4);
        for (int y = 0; y < symbol.height; ++y)
            for (int x = 0; x < symbol.width; ++x)
                gray[static_cast<size_t>(y) * width + i * side + x] = symbol.pixels[static_cast<size_t>(y) * symbol.width + x];
    }
    testing::WriteTestPng(folder / "symbols.png", width, side, 1, gray);
    return folder.Read("symbols.png");
}

TEST_F(PictureCheck, ExactlyOneSymbolIsWanted) {
    EXPECT_EQ(CheckPictureBytes(PngOfSymbols(*folder_, {}), TPictureFormat::kPng, "A"),
              "No QR Code symbol was found in the picture.");
    EXPECT_EQ(CheckPictureBytes(PngOfSymbols(*folder_, {u"A", u"B"}), TPictureFormat::kPng, "A"),
              "The picture holds 2 QR Code symbols where one was written.");
    EXPECT_EQ(CheckPictureBytes(PngOfSymbols(*folder_, {u"A"}), TPictureFormat::kPng, "A"), std::nullopt);
}

TEST_F(PictureCheck, EmptyBytesAreNoPicture) {
    for (TPictureFormat format : kFormats)
        EXPECT_EQ(CheckPictureBytes("", format, "A"), "The picture file is empty.");
}

TEST_F(PictureCheck, ManyThreadsCheckAtOnce) {
    const TSymbolLook look = MakeSymbolLook({});
    std::vector<std::pair<TPictureFormat, std::string>> files;
    for (TPictureFormat format : kFormats) files.emplace_back(format, Written(look, u"Item 7", format));
    std::vector<std::optional<std::string>> failures(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own slot in `failures`, stops at its first failure, and starts
            // at a different format through the offset t, so the threads check different formats
            // at the same moment.
            for (int round = 0; round < 3 && !failures[t]; ++round)
                for (size_t i = 0; i < files.size() && !failures[t]; ++i) {
                    const auto& [format, bytes] = files[(i + t) % files.size()];
                    failures[t] = CheckPictureBytes(bytes, format, "Item 7");
                }
        });
    }
    for (auto& thread : threads) thread.join();
    // The message dereferences `failure` only when the expectation fails, that is, when it holds a
    // value.
    for (const auto& failure : failures) EXPECT_EQ(failure, std::nullopt) << *failure;
}

} // namespace
} // namespace plenquor
