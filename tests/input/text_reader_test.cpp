/*
 * Tests ReadTextLines, which reads a file into a list of UTF-16 lines under a chosen
 * TTextEncoding, and tests DosyaEkle. The cases cover decoding for each choice, byte-order marks
 * taking precedence over the choice, where lines end, and splitting UTF-16 only after decoding. On
 * failure, the error message must quote the path and the list must stay as it was. ReadLines puts
 * a stale line in the list before each read, and no expected result contains it, so each success
 * also shows that ReadTextLines replaces the list rather than appending to it.
 */
#include "input/text_reader.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text_encoding.h"
#include "input/text_file_import.h"
#include "tests/support/temp_folder.h"

namespace plenquor {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::u16string>;

// Every call writes "in.txt", so each case replaces the previous case's file.
std::vector<std::u16string> ReadLines(const testing::TempFolder& folder, std::string_view bytes, TTextEncoding encoding) {
    Lines lines{u"left over from before"};
    ReadTextLines(folder.Write("in.txt", bytes), encoding, lines);
    return lines;
}

struct DecodingCase {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
    Lines expected;
};

// A byte-order mark decides the decoding whatever the choice, and the mark itself is dropped. The
// automatic choice uses UTF-8 only when the whole file is valid UTF-8; otherwise the whole file is
// read as ANSI. After a UTF-8 mark, invalid bytes become U+FFFD and do not cause a fallback.
// Unpaired UTF-16 surrogates are kept as single units, while an odd final byte becomes U+FFFD.
TEST(ReadTextLines, DecodesEveryEncodingChoice) {
    const DecodingCase cases[] = {
        {"ANSI: Windows-1252 letters and euro", "caf\xE9 \x80"s, TTextEncoding::kAnsi, {u"café €"}},
        {"ANSI: bytes without a character keep their value", "\x81\x8D\x8F\x90\x9D"s, TTextEncoding::kAnsi,
         {u"\u0081\u008D\u008F\u0090\u009D"}},
        {"ANSI: a UTF-8 mark wins and is dropped", "\xEF\xBB\xBF" "caf\xC3\xA9"s, TTextEncoding::kAnsi, {u"café"}},
        {"ASCII", "plain"s, TTextEncoding::kAscii, {u"plain"}},
        {"ASCII: high byte becomes U+FFFD", "a\xE9z"s, TTextEncoding::kAscii, {u"a\uFFFDz"}},
        {"Unicode without mark", "a\0\xE9\0"s, TTextEncoding::kUnicode, {u"aé"}},
        {"Unicode mark chosen as UTF-8", "\xFF\xFE" "a\0b\0"s, TTextEncoding::kUtf8, {u"ab"}},
        {"Unicode: surrogate pair", "\x3D\xD8\x00\xDE"s, TTextEncoding::kUnicode, {u"\U0001F600"}},
        {"Unicode: unpaired surrogate is kept", "a\0\x00\xDC" "b\0"s, TTextEncoding::kUnicode,
         {std::u16string{u'a', char16_t(0xDC00), u'b'}}},
        {"Unicode: lone high surrogate at the end is kept", "a\0\x00\xD8"s, TTextEncoding::kUnicode,
         {std::u16string{u'a', char16_t(0xD800)}}},
        {"Unicode: odd trailing byte becomes U+FFFD", "a\0b"s, TTextEncoding::kUnicode, {u"a\uFFFD"}},
        {"Big Endian Unicode without mark", "\0a\0\xE9"s, TTextEncoding::kBigEndianUnicode, {u"aé"}},
        {"Big Endian mark chosen as ANSI", "\xFE\xFF\0a"s, TTextEncoding::kAnsi, {u"a"}},
        {"UTF-8", "\xE2\x82\xAC \xF0\x9F\x98\x80"s, TTextEncoding::kUtf8, {u"€ \U0001F600"}},
        {"UTF-7", "Hi +AOk-x"s, TTextEncoding::kUtf7, {u"Hi éx"}},
        {"UTF-7: a byte outside UTF-7 becomes U+FFFD", "a\x80z"s, TTextEncoding::kUtf7, {u"a\uFFFDz"}},
        {"automatic: valid UTF-8", "caf\xC3\xA9"s, TTextEncoding::kAutomatic, {u"café"}},
        {"automatic: otherwise the whole file as ANSI", "\xC3\xA9 caf\xE9"s, TTextEncoding::kAutomatic, {u"Ã© café"}},
        {"automatic: Unicode mark", "\xFF\xFE" "\xE9\0"s, TTextEncoding::kAutomatic, {u"é"}},
        {"automatic: bad bytes after a UTF-8 mark become U+FFFD", "\xEF\xBB\xBF" "caf\xE9"s, TTextEncoding::kAutomatic,
         {u"caf\uFFFD"}},
        {"ANSI: bad bytes after a UTF-8 mark become U+FFFD", "\xEF\xBB\xBF" "a\xFFz\r\nb"s, TTextEncoding::kAnsi,
         {u"a\uFFFDz", u"b"}},
    };
    // One folder serves all cases, and its file is rewritten for each case.
    const testing::TempFolder folder;
    for (const DecodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadLines(folder, c.bytes, c.encoding), c.expected);
    }
}

struct LineCase {
    const char* name;
    std::string bytes;
    Lines expected;
};

// CR LF, LF and a lone CR each end a line, and a break at the very end adds no line. So
// "a\r\n\r\n" gives "a" and one empty line, while "a\n\r" counts as two breaks. An empty file, or
// one holding only a mark, gives no lines.
TEST(ReadTextLines, EndsLinesAtCrLfLfAndLoneCr) {
    const LineCase cases[] = {
        {"all three terminators", "a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {"LF CR is two breaks", "a\n\rb", {u"a", u"", u"b"}},
        {"final CR LF adds no line", "a\r\n", {u"a"}},
        {"two final CR LF add one empty line", "a\r\n\r\n", {u"a", u""}},
        {"final lone CR adds no line", "a\rb\r", {u"a", u"b"}},
        {"empty file has no lines", "", {}},
        {"byte-order mark only has no lines", "\xEF\xBB\xBF", {}},
        {"a lone break is one empty line", "\n", {u""}},
        {"spaces are kept", " a \r\n\t", {u" a ", u"\t"}},
    };
    const testing::TempFolder folder;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case here is ASCII, so the automatic choice reads it as UTF-8.
        EXPECT_EQ(ReadLines(folder, c.bytes, TTextEncoding::kAutomatic), c.expected);
    }
}

// The units are 'a', CR, LF, U+0D0A and CR, giving the lines "a" and U+0D0A. The final CR adds no
// line.
TEST(ReadTextLines, SplitsUtf16LinesAfterDecoding) {
    const testing::TempFolder folder;
    // U+0D0A is one character, not a line break, though its bytes look like CR LF.
    EXPECT_EQ(ReadLines(folder, "\xFF\xFE" "a\0\r\0\n\0\x0A\x0D\r\0"s, TTextEncoding::kAutomatic),
              (Lines{u"a", u"\u0D0A"}));
}

struct FailureCase {
    const char* name;
    std::string file;
    TTextEncoding encoding;
    const char* message_part;
};

// Covers two kinds of failure: files that cannot be opened or read, and strict UTF-8 meeting an
// invalid byte, even after a mark. Each message must contain the path in double quotes and its own
// message part.
TEST(ReadTextLines, ReportsFilesItCannotReadAndKeepsTheList) {
    const testing::TempFolder folder;
    folder.Write("latin1.txt", "caf\xE9");
    folder.Write("marked.txt", "\xEF\xBB\xBF" "caf\xE9");
    // A folder named like a text file exists, but it cannot be read as one.
    std::filesystem::create_directory(folder.path() / "folder.txt");
    const FailureCase cases[] = {
        {"missing file", "missing.txt", TTextEncoding::kAutomatic, "does not exist"},
        {"folder", "folder.txt", TTextEncoding::kAutomatic, "Cannot read the file"},
        {"strict UTF-8 does not fall back", "latin1.txt", TTextEncoding::kUtf8, "is not valid UTF-8"},
        {"strict UTF-8 refuses bad bytes after a mark too", "marked.txt", TTextEncoding::kUtf8, "is not valid UTF-8"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.path() / c.file;
        Lines lines{u"kept"};
        try {
            ReadTextLines(file, c.encoding, lines);
            // Reached only when no exception was thrown. An exception not derived from Error would
            // end the test instead.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
        }
        // Checked after both the success and the failure path, so a failed read must leave the
        // list untouched.
        EXPECT_EQ(lines, Lines{u"kept"});
    }
}

// Catching FileError itself, not the base Error, checks the type of the exception as well as the
// path it carries.
TEST(ReadTextLines, OpenErrorsAreFileErrorsCarryingThePath) {
    const testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "missing.txt";
    Lines lines;
    try {
        ReadTextLines(file, TTextEncoding::kAnsi, lines);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), file);
    }
}

// Empty lines are dropped, but a line of spaces is kept unchanged. A file holding nothing but
// breaks gives an empty list.
TEST(DosyaEkle, AddsEveryNonEmptyLineUnchanged) {
    const testing::TempFolder folder;
    EXPECT_EQ(DosyaEkle(folder.Write("a.txt", "a\r\n\r\n   \r\nb\r\n\r\n"), TTextEncoding::kUtf8),
              (Lines{u"a", u"   ", u"b"}));
    EXPECT_EQ(DosyaEkle(folder.Write("b.txt", "\r\n\n\r"), TTextEncoding::kAutomatic), Lines{});
}

} // namespace
} // namespace plenquor
