/*
 * Tests that TTextLineFile, which reads a file through an open descriptor, gives the same
 * non-empty lines as DosyaEkle reading the file whole. The tests vary line ends, encodings, line
 * length and missing final breaks. They also check that a line over the given limit comes as a cut
 * start, and that a strict UTF-8 choice throws DecodingError from the constructor for an invalid
 * byte anywhere in the file. ReadItems builds one reader, takes NonEmptyLineCount first, then
 * walks Lines() twice, so each case also shows that the reader can make a fresh pass. Every file
 * is written into a TempFolder that is removed when the test ends.
 */
#include "input/text_line_file.h"

#include "core/errors.h"
#include "input/text_file_import.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

using Lines = std::vector<std::u16string>;

// Lines enough to span several pieces, each numbered, with `extra` in some.
std::string ManyLines(const std::string& extra, const std::string& lineEnd) {
    std::string text;
    // Of the 200,000 lines, 200 carry `extra` (every 1000th, starting at 0) and 40 are followed by
    // an empty line (every 5000th), so ANSI or UTF-8 bytes turn up throughout the text and not
    // only near its start.
    for (int i = 0; i < 200'000; ++i) {
        text += "line " + std::to_string(i) + (i % 1000 == 0 ? extra : "") + lineEnd;
        // With "\r" as lineEnd this adds "\r\r", and with "\r\n" it adds "\r\n\r\n", so an empty
        // line appears under every kind of break.
        if (i % 5000 == 0) text += lineEnd;  // an empty line
    }
    return text;
}

// The same text as UTF-16: each byte of an ASCII text becomes a unit.
std::string Utf16(const std::string& ascii, bool littleEndian) {
    std::string units;
    for (const char c : ascii) {
        // Only ASCII input gives valid UTF-16 here: 'a' becomes "a\0" for little-endian and "\0a"
        // for big-endian.
        units += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return units;
}

// Longer than any line of these files.
constexpr std::size_t kNoLineTooLong = std::size_t{1} << 24;

// Returns only the items of the second pass, because `read` is cleared at the start of each pass.
// `counted` is set from NonEmptyLineCount before any pass runs.
std::vector<TListItem> ReadItems(const std::filesystem::path& file, TTextEncoding encoding, std::size_t longestLine,
                                 std::size_t& counted) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const TTextLineFile lines(descriptor, encoding, file, longestLine);
    counted = lines.NonEmptyLineCount();
    std::vector<TListItem> read;
    for (int pass = 0; pass < 2; ++pass) {  // a second pass gives the same
        read.clear();
        // Each call to Lines() starts a new pass from the file's start. The passes share nothing
        // but the reader.
        TTextLineFile::TPass lineByLine = lines.Lines();
        while (std::optional<TListItem> line = lineByLine.Next()) read.push_back(std::move(*line));
    }
    ::close(descriptor);
    return read;
}

// Uses a limit no line reaches, so every item is expected to come uncut. Only the texts are kept,
// so they can be compared with DosyaEkle's lines.
Lines ReadInPieces(const std::filesystem::path& file, TTextEncoding encoding, std::size_t& counted) {
    Lines read;
    for (TListItem& item : ReadItems(file, encoding, kNoLineTooLong, counted)) {
        EXPECT_FALSE(item.cut);
        read.push_back(std::move(item.text));
    }
    return read;
}

// Read in pieces, a file gives the very items that reading it whole gives,
// however its lines end and whatever its encoding: the pieces are cut
// between lines, and the decoding is chosen for the whole file.
TEST(TTextLineFile, GivesTheItemsOfTheWholeFile) {
    // The cases cover three situations. In one, the automatic choice depends on bytes far from the
    // start: a single invalid byte at the very end turns the whole file to ANSI. In another, a
    // byte-order mark overrides the chosen encoding, for example UTF-16 LE under kAnsi. In the
    // third, a single line runs to millions of bytes, with or without a final break.
    const struct {
        const char* name;
        std::string bytes;
        TTextEncoding encoding;
    } cases[] = {
        {"UTF-8, CR LF", ManyLines(" \xC3\xA9t\xC3\xA9", "\r\n"), TTextEncoding::kAutomatic},
        {"one invalid byte at the end makes all of it ANSI", ManyLines(" \xC3\xA9", "\n") + "\xE9\n",
         TTextEncoding::kAutomatic},
        {"lone CRs", ManyLines("", "\r"), TTextEncoding::kAutomatic},
        {"UTF-16 LE after its mark", "\xFF\xFE" + Utf16(ManyLines("", "\r\n"), true), TTextEncoding::kAnsi},
        {"UTF-16 BE chosen, no mark", Utf16(ManyLines("", "\n"), false), TTextEncoding::kBigEndianUnicode},
        {"UTF-8 mark, invalid bytes after it", "\xEF\xBB\xBF" + ManyLines("\xFF", "\n"), TTextEncoding::kAnsi},
        {"a line longer than a piece", "a\n" + std::string(3'000'000, 'x') + "\nb", TTextEncoding::kAutomatic},
        {"no line break at all", std::string(2'500'000, 'y'), TTextEncoding::kUtf8},
    };
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the same "in.txt", truncating what the previous case left there.
        const std::filesystem::path file = folder.Write("in.txt", c.bytes);
        std::size_t counted = 0;
        const Lines inPieces = ReadInPieces(file, c.encoding, counted);
        // DosyaEkle reads the whole file at once and drops empty lines, so it serves as the
        // reference here.
        const Lines whole = DosyaEkle(file, c.encoding);
        // NonEmptyLineCount must match the count of the whole read, so the 40 empty lines from
        // ManyLines count as nothing.
        EXPECT_EQ(counted, whole.size());
        // A size mismatch ends the whole test here, which skips the remaining cases.
        ASSERT_EQ(inPieces.size(), whole.size());
        EXPECT_TRUE(inPieces == whole);
    }
}

// The invalid byte comes after 200,000 valid lines, yet the constructor already throws. So strict
// UTF-8 is checked over the whole file before any line is handed out.
TEST(TTextLineFile, InvalidStrictUtf8AnywhereIsRefusedOnTheFirstPass) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Write("in.txt", ManyLines("", "\n") + "\xFF\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_THROW(TTextLineFile(descriptor, TTextEncoding::kUtf8, file, kNoLineTooLong), DecodingError);
    ::close(descriptor);
}

// A line longer than the longest wanted is read no further than its start:
// it comes as its first units, cut, and the lines after it as they are;
// the bytes passed over still count for the automatic decoding.
TEST(TTextLineFile, CutsALineLongerThanTheLongestWanted) {
    // A cut item holds kLongest + 1 units, so `start` is 101 units. For example, a line of
    // 3,000,000 '7's comes as 101 '7's with cut set.
    constexpr std::size_t kLongest = 100;
    const std::u16string start(kLongest + 1, u'7');
    // In "just the longest", a line of exactly 100 units is not cut. In the ANSI case, the invalid
    // byte lies in the passed-over part of the long line, yet the first line still decodes one
    // character per byte. In the UTF-8 case, the cut item holds 101 whole two-byte characters, so
    // no character is split.
    const struct {
        const char* name;
        std::string bytes;
        TTextEncoding encoding;
        std::vector<std::u16string> texts;
        std::vector<bool> cut;
    } cases[] = {
        {"longer than a piece", "a\n" + std::string(3'000'000, '7') + "\r\nb", TTextEncoding::kAutomatic,
         {u"a", start, u"b"}, {false, true, false}},
        {"long within a piece", "a\n" + std::string(500, '7') + "\nb\n", TTextEncoding::kAutomatic,
         {u"a", start, u"b"}, {false, true, false}},
        {"just the longest", std::string(kLongest, '7') + "\n", TTextEncoding::kAutomatic,
         {std::u16string(kLongest, u'7')}, {false}},
        {"no break at its end", "a\n" + std::string(3'000'000, '7'), TTextEncoding::kAutomatic, {u"a", start},
         {false, true}},
        {"UTF-16 after its mark", "\xFF\xFE" + Utf16("a\n" + std::string(2'000'000, '7') + "\nb", true),
         TTextEncoding::kAnsi, {u"a", start, u"b"}, {false, true, false}},
        {"an ANSI byte in the part passed over makes the file ANSI",
         "\xC3\xA9\n" + std::string(2'000'000, '7') + "\xE9\n", TTextEncoding::kAutomatic,
         {u"\u00C3\u00A9", start}, {false, true}},
        {"a UTF-8 character cut at the start's end",
         "a\n" + [] { std::string s; for (int i = 0; i < 1'000'000; ++i) s += "\xC3\xA9"; return s; }() + "\nb",
         TTextEncoding::kUtf8, {u"a", std::u16string(kLongest + 1, u'\u00E9'), u"b"}, {false, true, false}},
    };
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.Write("in.txt", c.bytes);
        std::size_t counted = 0;
        // `counted` must equal the number of expected items, so a cut line counts as one line.
        const std::vector<TListItem> items = ReadItems(file, c.encoding, kLongest, counted);
        EXPECT_EQ(counted, c.texts.size());
        ASSERT_EQ(items.size(), c.texts.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Streaming `i` tags a failure with the index of the item that differs.
            EXPECT_TRUE(items[i].text == c.texts[i]) << i;
            EXPECT_EQ(items[i].cut, c.cut[i]) << i;
        }
    }
}

// The invalid byte sits past the 100-unit limit, inside bytes the reader passes over. The
// constructor still throws, so a strict choice checks those bytes too.
TEST(TTextLineFile, InvalidStrictUtf8InAPartPassedOverIsRefused) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Write("in.txt", "a\n" + std::string(100'000, '7') + "\xFF\nb\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_THROW(TTextLineFile(descriptor, TTextEncoding::kUtf8, file, 100), DecodingError);
    ::close(descriptor);
}

} // namespace
} // namespace plenquor
