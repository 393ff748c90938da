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
    for (int i = 0; i < 200'000; ++i) {
        text += "line " + std::to_string(i) + (i % 1000 == 0 ? extra : "") + lineEnd;
        if (i % 5000 == 0) text += lineEnd;  // an empty line
    }
    return text;
}

// The same text as UTF-16: each byte of an ASCII text becomes a unit.
std::string Utf16(const std::string& ascii, bool littleEndian) {
    std::string units;
    for (const char c : ascii) {
        units += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return units;
}

Lines ReadInPieces(const std::filesystem::path& file, TTextEncoding encoding, std::size_t& counted) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const TTextLineFile lines(descriptor, encoding, file);
    counted = lines.NonEmptyLineCount();
    Lines read;
    for (int pass = 0; pass < 2; ++pass) {  // a second pass gives the same
        read.clear();
        TTextLineFile::TPass lineByLine = lines.Lines();
        while (std::optional<std::u16string> line = lineByLine.Next()) read.push_back(std::move(*line));
    }
    ::close(descriptor);
    return read;
}

// Read in pieces, a file gives the very items that reading it whole gives,
// however its lines end and whatever its encoding: the pieces are cut
// between lines, and the decoding is chosen for the whole file.
TEST(TTextLineFile, GivesTheItemsOfTheWholeFile) {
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
        const std::filesystem::path file = folder.Write("in.txt", c.bytes);
        std::size_t counted = 0;
        const Lines inPieces = ReadInPieces(file, c.encoding, counted);
        const Lines whole = DosyaEkle(file, c.encoding);
        EXPECT_EQ(counted, whole.size());
        ASSERT_EQ(inPieces.size(), whole.size());
        EXPECT_TRUE(inPieces == whole);
    }
}

TEST(TTextLineFile, InvalidStrictUtf8AnywhereIsRefusedOnTheFirstPass) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Write("in.txt", ManyLines("", "\n") + "\xFF\n");
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_THROW(TTextLineFile(descriptor, TTextEncoding::kUtf8, file), DecodingError);
    ::close(descriptor);
}

} // namespace
} // namespace plenquor
