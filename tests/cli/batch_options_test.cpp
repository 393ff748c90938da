/*
 * Tests how ParseBatchCommandLine turns the batch command line into TBatchOptions or into an exit
 * status, covering what the colour, size, encoding, table, shard and print options accept and
 * refuse. Two helpers run the parser with captured streams. ParseOk adds the output folder and
 * input list that every run needs, and the refusal helper expects status 2 and a message naming
 * the first option. CsvField's quoting of manifest fields is checked on its own.
 */
#include "cli/batch_options.h"

#include "cli/batch_manifest.h"
#include "cli/size_text.h"
#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <sstream>

namespace plenquor {
namespace {

// Puts a program name in front as argv[0], sends both streams into strings and hands back the
// parser's result, which is either the options or an exit status; stderr is copied to err when err
// is given.
std::variant<TBatchOptions, int> Parse(std::vector<const char*> arguments, std::string* err = nullptr) {
    arguments.insert(arguments.begin(), "plenquor-batch");
    std::ostringstream out, errors;
    auto parsed = ParseBatchCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, errors);
    if (err) *err = errors.str();
    return parsed;
}

TBatchOptions ParseOk(std::vector<const char*> arguments) {
    // The output folder and the input list are appended, so each test gives only the options it is
    // about.
    arguments.insert(arguments.end(), {"-o", "out", "items.txt"});
    std::string err;
    auto parsed = Parse(arguments, &err);
    if (!std::holds_alternative<TBatchOptions>(parsed)) ADD_FAILURE() << err;
    // On refusal the failure is recorded with what stderr said, and default options come back so
    // that the test's remaining checks still run.
    return std::holds_alternative<TBatchOptions>(parsed) ? std::get<TBatchOptions>(parsed) : TBatchOptions{};
}

TEST(BatchOptions, ColourTexts) {
    using C = TColorWithAlpha;
    // Colours are held as 0x00BBGGRR with the alpha beside them, so #0a0B0c comes out as 0x0C0B0A.
    // Names ignore case, six hex digits may go without '#', eight need it, and anything else gives
    // no colour.
    const struct {
        const char* text;
        std::optional<C> color;
    } cases[] = {
        {"black", C{0}}, {"RED", C{255}}, {"Blue", C{16711680}}, {"green", C{32768}},
        {"Navy", C{0x800000}}, {"orange", C{0x00A5FF}}, {"transparent", C{0xFFFFFF, 0}},
        {"#FF8000", C{0x0080FF}},  // orange: red low, blue high
        {"FF8000", C{0x0080FF}}, {"#0a0B0c", C{0x0C0B0A}}, {"#11223380", C{0x332211, 0x80}},
        {"#12345", std::nullopt}, {"#1234567", std::nullopt}, {"11223380", std::nullopt},
        {"#12345g", std::nullopt}, {"chartreuse", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseColorText(c.text), c.color) << c.text;
}

TEST(BatchOptions, SizeTexts) {
    // A size is a width, then 'x' or 'X', then a height, both above zero. A sign, a leading space,
    // a third part or a width too big to hold is refused.
    const struct {
        const char* text;
        std::optional<TPictureSize> size;
    } cases[] = {
        {"1000x1000", TPictureSize{1000, 1000}}, {"640X480", TPictureSize{640, 480}},
        {"1x2", TPictureSize{1, 2}},             {"0x10", std::nullopt},
        {"10x", std::nullopt},                   {"x10", std::nullopt},
        {"10", std::nullopt},                    {"-5x5", std::nullopt},
        {"10x10x10", std::nullopt},              {" 10x10", std::nullopt},
        {"99999999999x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSizeText(c.text), c.size) << c.text;
}

// The names say what is written, the other way round from the desktop
// program's Encoding menu, whose "UTF-8" writes the byte-order mark.
TEST(BatchOptions, EncodingNamesSayWhatIsWritten) {
    EXPECT_EQ(ParseOk({"--encoding", "utf-8"}).encoding, qrUTF8BOM);
    EXPECT_EQ(ParseOk({"--encoding", "UTF-8-BOM"}).encoding, qrUTF8NoBOM);
    EXPECT_EQ(ParseOk({"--encoding", "iso-8859-1"}).encoding, qrISO88591);
    EXPECT_EQ(ParseOk({"--encoding", "numeric"}).encoding, qrNumeric);
    EXPECT_EQ(ParseOk({"--encoding", "alphanumeric"}).encoding, qrAlphanumeric);
    EXPECT_EQ(ParseOk({"--encoding", "auto"}).encoding, qrAuto);
    EXPECT_EQ(ParseOk({"--input-encoding", "big-endian-unicode"}).inputEncoding, TTextEncoding::kBigEndianUnicode);
    EXPECT_EQ(ParseOk({"--input-encoding", "ANSI"}).inputEncoding, TTextEncoding::kAnsi);
}

TEST(BatchOptions, WhatIsNotGivenStaysOpenForTheSettings) {
    const TBatchOptions options = ParseOk({});
    // Every optional field stays empty when its option is not given, so a settings file can still
    // supply it.
    EXPECT_FALSE(options.encoding || options.margin || options.color || options.format || options.size ||
                 options.pixelsPerModule || options.fileNameTemplate || options.logo || options.logoRatio ||
                 options.inputEncoding || options.manifest || options.settings || options.background ||
                 options.level || options.dotsPerInch);
    EXPECT_EQ(options.jobs, 0u);
    // An empty template is kept as an empty string, not as no template.
    EXPECT_EQ(ParseOk({"--template", ""}).fileNameTemplate, u"");
    EXPECT_EQ(ParseOk({"--format", "JPEG"}).format, TPictureFormat::kJpeg);
    EXPECT_EQ(ParseOk({"--margin", "no"}).margin, 0);
    EXPECT_EQ(ParseOk({"-j", "3"}).jobs, 3u);
}

TEST(BatchOptions, SymbolChoicesForPrint) {
    EXPECT_EQ(ParseOk({"--format", "svg"}).format, TPictureFormat::kSvg);
    EXPECT_EQ(ParseOk({"--format", "PDF"}).format, TPictureFormat::kPdf);
    EXPECT_EQ(ParseOk({"--level", "q"}).level, TQRECLevel::Q);
    EXPECT_EQ(ParseOk({"--level", "H"}).level, TQRECLevel::H);
    EXPECT_EQ(ParseOk({"--quiet-zone", "4"}).margin, 4);
    EXPECT_EQ(ParseOk({"--quiet-zone", "0"}).margin, 0);
    EXPECT_EQ(ParseOk({"--dpi", "300"}).dotsPerInch, 300);
    // The last two of the eight digits are the alpha, so '#FFFFFF00' is white with an alpha of 0.
    EXPECT_EQ(ParseOk({"--background", "#FFFFFF00"}).background, (TColorWithAlpha{kWhite, 0}));
}

// Each command line is a usage error (2) whose message names its first option.
void ExpectRefusedNamingTheirOption(const std::vector<std::vector<const char*>>& refused) {
    // Each command line is taken by copy, so the appended arguments never reach the caller's list
    // and arguments[0] stays the option under test.
    for (std::vector<const char*> arguments : refused) {
        arguments.insert(arguments.end(), {"-o", "out", "items.txt"});
        std::string err;
        const auto parsed = Parse(arguments, &err);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << arguments[0] << " " << arguments[1];
        EXPECT_EQ(std::get<int>(parsed), 2);
        EXPECT_NE(err.find(arguments[0]), std::string::npos) << err;
    }
}

TEST(BatchOptions, RefusedSymbolChoices) {
    // The quiet zone runs from 0 to 40 and the resolution from 1 to 65535, so 41, -1, 0 and 65536
    // fall just outside. --quiet-zone and --margin given together are refused, though each is
    // taken alone.
    const std::vector<std::vector<const char*>> refused = {
        {"--level", "X"},       {"--level", "LM"},         {"--quiet-zone", "41"}, {"--quiet-zone", "-1"},
        {"--quiet-zone", "4", "--margin", "wide"},          {"--dpi", "0"},         {"--dpi", "65536"},
        {"--background", "#12"}, {"--color", "ultraviolet"}, {"--format", "tiff"},
    };
    ExpectRefusedNamingTheirOption(refused);
}

TEST(BatchOptions, TablesVerificationAndShards) {
    // 'tab' names the tab character as the delimiter; without --delimiter the delimiter is a
    // comma.
    const TBatchOptions table = ParseOk({"--column", "url", "--name-column", "2", "--no-header", "--delimiter", "tab"});
    EXPECT_EQ(table.textColumn, u"url");
    EXPECT_EQ(table.nameColumn, u"2");
    EXPECT_TRUE(table.noHeader);
    EXPECT_EQ(table.delimiter, u'\t');
    EXPECT_EQ(ParseOk({"--column", "1", "--delimiter", ";"}).delimiter, u';');
    EXPECT_EQ(ParseOk({"--column", "1"}).delimiter, u',');
    EXPECT_TRUE(ParseOk({"--verify"}).verify);
    // The shard is given counting from 1 and held counting from 0, so '2/7' becomes index 1 of 7.
    const TBatchOptions shard = ParseOk({"--shard", "2/7", "--listing", "before.txt"});
    ASSERT_TRUE(shard.shard);
    EXPECT_EQ(shard.shard->index, 1u);
    EXPECT_EQ(shard.shard->count, 7u);
    EXPECT_EQ(shard.listing, std::filesystem::path("before.txt"));
}

TEST(BatchOptions, RefusedTableAndShardOptions) {
    // Refused here are table options without --column, a delimiter of two characters or of a
    // quote, a shard number above its count or not written as n/m, a listing without a shard, and
    // --sheet beside --verify or --shard.
    const std::vector<std::vector<const char*>> refused = {
        {"--name-column", "sku"},          {"--no-header"},
        {"--delimiter", ";"},              {"--delimiter", "ab", "--column", "1"},
        {"--delimiter", "\"", "--column", "1"}, {"--name-column", "a", "--column", "b", "--template", "x"},
        {"--shard", "3/2"},                {"--shard", "x"},
        {"--listing", "l.txt"},            {"--verify", "--sheet", "A4"},
        {"--shard", "1/2", "--sheet", "A4"},
    };
    ExpectRefusedNamingTheirOption(refused);
}

TEST(BatchOptions, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    // A field is quoted only when it holds a comma, a quote, a carriage return or a line feed.
    // Quotes inside are doubled, and an empty field stays empty.
    EXPECT_EQ(CsvField("Output 1.png"), "Output 1.png");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("BEGIN:VCARD\r\nEND:VCARD\r\n"), "\"BEGIN:VCARD\r\nEND:VCARD\r\n\"");
    EXPECT_EQ(CsvField("line\rbreak"), "\"line\rbreak\"");
    EXPECT_EQ(CsvField(""), "");
}

} // namespace
} // namespace plenquor
