/*
 * Feeds settings text through TSettingsIni::Parse and ReadStoredOptions, checking that menu texts
 * map only on an exact match and fall back to a default otherwise. It also checks how numbers are
 * read, clamped or kept as stored.
 */
#include "app/stored_options.h"

#include <gtest/gtest.h>

namespace plenquor {
namespace {

// Each case builds a one-key [Settings] section and reads options from it.
TStoredOptions Read(std::string_view settings) {
    return ReadStoredOptions(TSettingsIni::Parse("settings.ini", settings));
}

TEST(ReadStoredOptions, TheMenusStoredTextsCompareExactly) {
    const struct {
        const char* stored;
        TQRCodeEncoding encoding;
    } encodings[] = {
        {"Auto", qrAuto},           {"Alphanumeric", qrAlphanumeric}, {"Numeric", qrNumeric},
        {"ISO 8859-1", qrISO88591}, {"UTF-8", qrUTF8NoBOM},           {"UTF-8-BOM", qrUTF8BOM},
        {"utf-8", qrAuto},          {"Latin-1", qrAuto},
    };
    // Matching is case-sensitive: "utf-8" and "Latin-1" match no entry and fall back to qrAuto.
    for (const auto& c : encodings) {
        EXPECT_EQ(Read(std::string("[Settings]\nEncoding=") + c.stored).encoding, c.encoding) << c.stored;
    }
    const struct {
        const char* stored;
        int margin;
    } margins[] = {{"No", 0}, {"Narrow", 1}, {"Wide", 2}, {"wide", 1}, {"", 1}};
    for (const auto& c : margins) {
        EXPECT_EQ(Read(std::string("[Settings]\nMargin=") + c.stored).margin, c.margin) << c.stored;
    }
    const struct {
        const char* stored;
        TPictureFormat format;
    } formats[] = {{"PNG", TPictureFormat::kPng},
                   {"JPEG", TPictureFormat::kJpeg},
                   {"GIF", TPictureFormat::kGif},
                   {"BMP", TPictureFormat::kBmp},
                   {"jpeg", TPictureFormat::kPng}};
    // "jpeg" in small letters falls back to PNG.
    for (const auto& c : formats) {
        EXPECT_EQ(Read(std::string("[Settings]\nOutputFormat=") + c.stored).outputFormat, c.format) << c.stored;
    }
}

TEST(ReadStoredOptions, NumbersAsTheStoreReadsThem) {
    const TStoredOptions options = Read(
        "[Settings]\nColor=$FF\nPPS=0\nWidth=-5\nHeight=abc\nLogoRatio=75\nOutputFilename=Card <number>\n");
    EXPECT_EQ(options.color, 255u);
    EXPECT_EQ(options.pixelsPerModule, 1);  // clamped as the box clamps it
    EXPECT_EQ(options.width, -5);           // kept; the size check reports it
    EXPECT_EQ(options.height, 1000);
    EXPECT_EQ(options.logoRatio, 75);
    EXPECT_EQ(options.fileNameTemplate, u"Card <number>");
    // -1 has all bits set, so its low 24 bits give 0xFFFFFF.
    EXPECT_EQ(Read("[Settings]\nColor=-1\n").color, 0xFFFFFFu);
    // Values beyond the range are clamped to 999999999.
    EXPECT_EQ(Read("[Settings]\nPPS=2000000000\n").pixelsPerModule, 999999999);
}

// Only 24 bits are drawn; the value as stored decides which colour entry
// is checked, so one above 24 bits is no fixed colour.
TEST(ReadStoredOptions, AColourAbove24BitsIsDrawnFromItsLowBitsAndKeptAsStored) {
    // 16777471 is 0x010000FF; drawing keeps the low 24 bits, 0x0000FF, while storedColor keeps the
    // full value.
    const TStoredOptions options = Read("[Settings]\nColor=16777471\n");  // 0x010000FF
    EXPECT_EQ(options.color, 0x0000FFu);
    EXPECT_EQ(options.storedColor, 0x010000FF);
}

} // namespace
} // namespace plenquor
