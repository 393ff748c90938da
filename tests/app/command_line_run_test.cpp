/*
 * Tests the command-line run. It covers how ParseCommandLineRun takes the arguments apart into
 * input, output, width and height, and when CommandLinePictureSize refuses a size too small for
 * the smallest symbol. It also covers how CommandLineText reads an existing file as CRLF-ended
 * lines or else keeps the argument as text, and what DroppedCharactersWarning says. Most tests are
 * tables run in a loop under SCOPED_TRACE, so a failing row names itself. The parse rows show that
 * the arguments are joined by blanks into one line and cut at the switches found in it, not read
 * one by one.
 */
#include "app/command_line_run.h"

#include "core/errors.h"
#include "core/utf.h"
#include "input/text_line_pieces.h"
#include "qr/dropped_characters.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plenquor {
namespace {

using namespace std::string_literals;
using Args = std::vector<std::u16string>;

// One row of the parse table. An unset size is nullopt. hasOutput says whether -output was found
// at all, while valid is the expected IsValid, so an output found but empty gives true and then
// false.
struct TParseCase {
    const char* name;
    Args args;
    std::optional<int> height;
    std::optional<int> width;
    std::u16string input;
    std::u16string output;
    bool hasOutput;
    bool valid;
};

TEST(ParseCommandLineRun, TakesTheArgumentsApartAsTheLineIsSearched) {
    const std::nullopt_t none = std::nullopt;
    // In these rows a size whose text is not an integer is expected as 1000. In "-height 400
    // -width 500" the height runs on over the width, so its text is not an integer, the height is
    // 1000, and the width stays unset. In "C:\x-width\a.png" the x before the switch is dropped
    // with the cut, leaving the output "C:\" and the width text "\a.png". "$1F4" and "0x190" read
    // as 500 and 400, blanks and all.
    const TParseCase cases[] = {
        {"no arguments", {}, none, none, u"", u"", false, false},
        {"input and output", {u"-input", u"abc", u"-output", u"C:\\t\\a.png"}, none, none, u"abc", u"C:\\t\\a.png",
         true, true},
        {"width and height at the end",
         {u"-input", u"abc", u"-output", u"a.png", u"-width", u"500", u"-height", u"400"}, 400, 500, u"abc", u"a.png",
         true, true},
        {"only the height at the end leaves the width unset",
         {u"-input", u"abc", u"-output", u"a.png", u"-height", u"400"}, 400, none, u"abc", u"a.png", true, true},
        {"only the width at the end leaves the height unset",
         {u"-input", u"abc", u"-output", u"a.png", u"-width", u"500"}, none, 500, u"abc", u"a.png", true, true},
        {"height before width swallows the width",
         {u"-input", u"abc", u"-output", u"a.png", u"-height", u"400", u"-width", u"500"}, 1000, none, u"abc",
         u"a.png", true, true},
        {"width before output swallows the output",
         {u"-input", u"abc", u"-width", u"500", u"-output", u"a.png"}, none, 1000, u"", u"", false, false},
        // The character in front of the switch goes with the cut, blank or not.
        {"a path holding -width is cut there", {u"-input", u"abc", u"-output", u"C:\\x-width\\a.png"}, none, 1000,
         u"abc", u"C:\\", true, true},
        {"input of several arguments", {u"-input", u"Hello", u"World", u"-output", u"x.png"}, none, none,
         u"Hello World", u"x.png", true, true},
        {"quoted input", {u"-input", u"Hello World", u"-output", u"x.png"}, none, none, u"Hello World", u"x.png",
         true, true},
        {"input keeps its own blanks", {u"-input", u"  a  b  ", u"-output", u"x.png"}, none, none, u"  a  b  ",
         u"x.png", true, true},
        {"any seven characters open the line", {u"/text:", u"abc", u"-output", u"x.png"}, none, none, u"abc",
         u"x.png", true, true},
        {"input beyond the ASCII letters", {u"-input", u"Grüße €", u"-output", u"ü.png"}, none, none, u"Grüße €",
         u"ü.png", true, true},
        {"without -output", {u"-input", u"abc"}, none, none, u"", u"", false, false},
        {"arguments that follow no pattern", {u"hello", u"world"}, none, none, u"", u"", false, false},
        {"switch names are case-sensitive", {u"-input", u"abc", u"-Output", u"x.png", u"-WIDTH", u"5"}, none, none,
         u"", u"", false, false},
        {"empty output", {u"-input", u"abc", u"-output"}, none, none, u"abc", u"", true, false},
        {"output of blanks only", {u"-input", u"abc", u"-output", u" \t "}, none, none, u"abc", u"", true, false},
        {"empty input", {u"-input", u"-output", u"x.png"}, none, none, u"", u"x.png", true, false},
        {"line shorter than seven characters before the output", {u"-in", u"-output", u"x.png"}, none, none, u"",
         u"x.png", true, false},
        {"output at the very start", {u"-output", u"x.png"}, none, none, u"", u"x.png", true, false},
        {"height at the very start", {u"-height", u"5", u"-input", u"abc"}, 1000, none, u"", u"", false, false},
        {"output trimmed of blanks and control characters", {u"-input", u"abc", u"-output", u"\t x.png \r"}, none,
         none, u"abc", u"x.png", true, true},
        {"a no-break space is not trimmed", {u"-input", u"abc", u"-output", u"x.png\u00A0"}, none, none, u"abc",
         u"x.png\u00A0", true, true},
        {"sizes that are not integers", {u"-input", u"a", u"-output", u"x", u"-width", u"wide", u"-height", u"4 00"},
         1000, 1000, u"a", u"x", true, true},
        {"empty sizes", {u"-input", u"a", u"-output", u"x", u"-width", u"-height"}, 1000, 1000, u"a", u"x", true,
         true},
        {"sizes in hexadecimal and with blanks",
         {u"-input", u"a", u"-output", u"x", u"-width", u"$1F4 ", u"-height", u" 0x190"}, 400, 500, u"a", u"x", true,
         true},
        {"a negative size as given", {u"-input", u"a", u"-output", u"x", u"-height", u"-5"}, -5, none, u"a", u"x",
         true, true},
        {"the first -output counts, also inside the input", {u"-input", u"my-output", u"-output", u"x.png"}, none,
         none, u"m", u"-output x.png", true, true},
        {"a switch right after the character that the cut drops", {u"-input", u"abc", u"x-output", u"y.png"}, none,
         none, u"abc ", u"y.png", true, true},
        {"the character after a switch is skipped unread",
         {u"-input", u"a", u"-outputXy.png", u"-width1500", u"-height2400"}, 400, 500, u"a", u"y.png", true, true},
        {"a value starting past the end of what is left", {u"ab-output", u"-width"}, none, 1000, u"", u"", true,
         false},
    };
    // Each field is compared on its own, and the UTF-16 strings are printed as UTF-8 so that a
    // mismatch is readable.
    for (const TParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TCommandLineRun run = ParseCommandLineRun(c.args);
        EXPECT_EQ(run.height, c.height);
        EXPECT_EQ(run.width, c.width);
        EXPECT_EQ(run.input, c.input) << ToUtf8(run.input);
        EXPECT_EQ(run.output, c.output) << ToUtf8(run.output);
        EXPECT_EQ(run.hasOutput, c.hasOutput);
        EXPECT_EQ(run.IsValid(), c.valid);
    }
}

// What the largest symbol holds, in the encodings that keep every character.
constexpr std::size_t kLongestText = kMostSymbolCharacters;

// bytes is written to the file as it stands, NULs included, and expected is the text
// CommandLineText must return for it.
struct TTextCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

// A size that holds no symbol is refused before it is stored, as
// plenquor-batch refuses it; the margin comes from the settings.
TEST(CommandLinePictureSize, RefusesASizeSmallerThanTheSmallestSymbol) {
    // Only wide.ini is written. none.ini names a file that does not exist, so its rows run with
    // the default margin.
    testing::TempFolder folder;
    folder.Write("wide.ini", "[Settings]\nMargin=Wide\n");
    struct Case {
        const char* what;
        Args args;
        const char* settings;
        bool refused;
        const char* message;  // part of the refusal
    };
    // The stored size given below is 1000 x 1000, so a row with only one switch takes the other
    // side from it, as the first message shows. 23 x 23 passes with the default margin, but not
    // with Wide, whose smallest symbol is 25 x 25 modules.
    const Case cases[] = {
        {"width 5", {u"-input", u"a", u"-output", u"a.png", u"-width", u"5"}, "none.ini", true,
         "The picture size 5 x 1000 (the width from \"-width\", the height from \"Height\" in "},
        {"width 5, said whole", {u"-input", u"a", u"-output", u"a.png", u"-width", u"5"}, "none.ini", true,
         ") is smaller than the smallest symbol with this margin, 23 x 23 modules"},
        {"height 22 from the switch", {u"-input", u"a", u"-output", u"a.png", u"-height", u"22"}, "none.ini", true,
         "the height from \"-height\""},
        {"23 x 23 with the default margin", {u"-input", u"a", u"-output", u"a.png", u"-width", u"23", u"-height", u"23"},
         "none.ini", false, ""},
        {"23 x 23 with a wide margin", {u"-input", u"a", u"-output", u"a.png", u"-width", u"23", u"-height", u"23"},
         "wide.ini", true, "25 x 25 modules"},
        {"the stored size alone", {u"-input", u"a", u"-output", u"a.png"}, "none.ini", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCommandLineRun run = ParseCommandLineRun(c.args);
        // A refusal throws Error. A row expected to pass fails if the call throws, and a row
        // expected to be refused fails if the call returns, printing the size it got.
        try {
            const TPictureSize size = CommandLinePictureSize(run, {1000, 1000}, folder / c.settings);
            EXPECT_FALSE(c.refused) << size.width << " x " << size.height;
        } catch (const Error& error) {
            EXPECT_TRUE(c.refused) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ParseCommandLineRun, WarnsOfAHeightBeforeTheWidth) {
    // Only height before width warns, the order in which the height swallows the width. Width
    // before height, or a height alone, gives no warning.
    EXPECT_EQ(ParseCommandLineRun({u"-input", u"a", u"-output", u"a.png", u"-height", u"4", u"-width", u"5"}).warnings.size(), 1u);
    EXPECT_TRUE(ParseCommandLineRun({u"-input", u"a", u"-output", u"a.png", u"-width", u"5", u"-height", u"4"}).warnings.empty());
    EXPECT_TRUE(ParseCommandLineRun({u"-input", u"a", u"-output", u"a.png", u"-height", u"4"}).warnings.empty());
}

TEST(CommandLineText, AnExistingFileGivesItsLinesEachEndedByCrLf) {
    // Every line end (LF, CR or CRLF) becomes CRLF, and a last line without one gains it. Bytes
    // that are not valid UTF-8 turn the whole file to ANSI, so even a valid two-byte sequence in
    // it becomes two characters. A UTF-16 byte-order mark is honoured, and an empty file gives
    // empty text.
    const TTextCase cases[] = {
        {"two lines", "a\nb", u"a\r\nb\r\n"},
        {"every line end", "a\r\nb\rc\n", u"a\r\nb\r\nc\r\n"},
        {"an empty line inside", "a\n\nb", u"a\r\n\r\nb\r\n"},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", u"café €\r\n"},
        {"not UTF-8: the whole file as ANSI", "\xC3\xA9\ncaf\xE9", u"Ã©\r\ncafé\r\n"},
        {"UTF-16 with its mark", "\xFF\xFE" "a\0\n\0b\0"s, u"a\r\nb\r\n"},
        {"an empty file", "", u""},
    };
    const testing::TempFolder folder;
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each row.
        folder.Write("input.txt", c.bytes);
        EXPECT_EQ(CommandLineText(FromUtf8((folder / "input.txt").string()), kLongestText), c.expected);
    }
}

TEST(CommandLineText, AFileNamedBeyondAsciiIsFound) {
    const testing::TempFolder folder;
    folder.Write("Grüße.txt", "x");
    // The path is built in UTF-16 with letters beyond ASCII, so it must be converted back to the
    // name the file was written under to be found.
    EXPECT_EQ(CommandLineText(FromUtf8(folder.path().string()) + u"/Grüße.txt", kLongestText), u"x\r\n");
}

// A file with more bytes than any symbol could hold characters is too long
// before it is read; one just within that is read, and left to the encoder.
TEST(CommandLineText, AFileTooLongForAnySymbolIsNotRead) {
    const testing::TempFolder folder;
    const std::u16string file = FromUtf8((folder / "long.txt").string());
    // LineBytesToRead(kLongestText) is the largest file read. One byte more throws
    // DataTooLongError before reading, while a file of exactly N 'a' bytes gives one line of N
    // characters plus CRLF, hence N + 2.
    folder.Write("long.txt", std::string(LineBytesToRead(kLongestText) + 1, 'a'));
    EXPECT_THROW(CommandLineText(file, kLongestText), DataTooLongError);
    folder.Write("long.txt", std::string(LineBytesToRead(kLongestText), 'a'));
    EXPECT_EQ(CommandLineText(file, kLongestText).size(), LineBytesToRead(kLongestText) + 2);
}

TEST(CommandLineText, AnythingButAnExistingFileIsTheTextItself) {
    const testing::TempFolder folder;
    folder.Write("a.txt", "file content");
    const std::u16string folderName = FromUtf8(folder.path().string());
    const std::u16string cases[] = {
        u"Hello World",
        u"",
        folderName + u"/missing.txt",
        folderName,                             // a folder is no file
        folderName + u"/a.txt" + u'\0' + u"x",  // the system would stop at the NUL and find a.txt
        std::u16string(5000, u'a'),             // too long for a file name
    };
    for (const auto& text : cases) {
        // Only the first 80 characters name the row, which keeps the trace of the 5000-character
        // case short.
        SCOPED_TRACE(ToUtf8(text.substr(0, 80)));
        EXPECT_EQ(CommandLineText(text, kLongestText), text);
    }
}

// The warning names the encoding and counts what it leaves out.
TEST(DroppedCharactersWarning, SaysHowManyCharactersTheSymbolGoesWithout) {
    // A nullopt warning means none is expected. The count is of the characters the encoding cannot
    // hold: in "AB-cd" Alphanumeric loses the two lower-case letters, and the wording turns
    // singular for 1.
    const struct {
        const char* what;
        std::u16string text;
        TQRCodeEncoding encoding;
        std::optional<std::string> warning;
    } cases[] = {
        {"a letter among digits", u"12a34", qrNumeric,
         "the encoding Numeric leaves out 1 character of the text; its symbol goes without it."},
        {"no digit at all", u"abc", qrNumeric,
         "the encoding Numeric leaves out 3 characters of the text; its symbol goes without them."},
        {"lower case letters", u"AB-cd", qrAlphanumeric,
         "the encoding Alphanumeric leaves out 2 characters of the text; its symbol goes without them."},
        {"digits only", u"1234", qrNumeric, std::nullopt},
        {"Auto keeps everything", u"12a34", qrAuto, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DroppedCharactersWarning(c.text, c.encoding), c.warning);
    }
}

} // namespace
} // namespace plenquor
