// A table read in pieces, from a file (TTableFile) or as it comes
// (TTableStream), gives what the same bytes give when they are decoded
// whole (DecodeText) and read as one text: the same items, cells, cuts,
// counts, warnings and errors, wherever the pieces are cut.
#include "input/table_file.h"
#include "input/table_items.h"
#include "input/table_stream.h"

#include "core/errors.h"
#include "core/text_decoder.h"
#include "core/utf.h"
#include "tests/input/trickling_buffer.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {
namespace {

// What one reading of a table gives.
struct TTableRead {
    std::optional<std::string> error;
    std::optional<std::size_t> count;
    std::optional<std::string> warning;
    std::vector<std::u16string> texts;
    std::vector<bool> cut;
    std::vector<std::vector<std::optional<std::u16string>>> cells;  // of columns 1 to 6 and the layout's keys

    bool operator==(const TTableRead&) const = default;
};

void PrintTo(const TTableRead& read, std::ostream* out) {
    *out << "error " << read.error.value_or("none") << ", " << read.texts.size() << " items";
    for (const std::u16string& text : read.texts) *out << " [" << ToUtf8(text) << "]";
    *out << ", warning " << read.warning.value_or("none");
}

template <typename Next>
void TakeItems(TTableRead& read, const TTableLayout& layout, Next next) {
    std::vector<std::u16string> keys = {u"1", u"2", u"3", u"4", u"5", u"6", layout.textColumn};
    keys.insert(keys.end(), layout.otherColumns.begin(), layout.otherColumns.end());
    while (std::optional<TListItem> item = next()) {
        read.texts.push_back(item->text);
        read.cut.push_back(item->cut);
        read.cells.emplace_back();
        for (const std::u16string& key : keys) read.cells.back().push_back(item->row.Cell(key));
    }
}

TTableRead ReadItems(const TTableText& text, const TTableLayout& layout) {
    TTableRead read;
    try {
        const TTableItems table(text, layout, "t.csv");
        read.count = table.Count();
        read.warning = table.SkippedRowsWarning();
        TTableItems::TCursor items = table.Items();
        TakeItems(read, layout, [&] { return items.Next(); });
    } catch (const Error& error) {
        read.error = error.what();
    }
    return read;
}

// The reader of old: the whole file decoded at once, then read.
TTableRead ReadWhole(const std::string& bytes, TTextEncoding encoding, const TTableLayout& layout) {
    std::u16string text;
    try {
        text = DecodeText(bytes, encoding, "t.csv");
    } catch (const Error& error) {
        TTableRead read;
        read.error = error.what();
        return read;
    }
    return ReadItems(TWholeTableText(text), layout);
}

TTableRead ReadFileInPieces(const std::filesystem::path& file, TTextEncoding encoding, const TTableLayout& layout,
                            std::size_t pieceBytes) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    TTableRead read;
    try {
        const TTableFile table(descriptor, encoding, "t.csv", pieceBytes);
        read = ReadItems(table, layout);
    } catch (const Error& error) {
        read.error = error.what();
    }
    ::close(descriptor);
    return read;
}

// As it comes, there is no count, and the rows without text are told at the end.
TTableRead ReadAsItComes(const std::string& bytes, TTextEncoding encoding, const TTableLayout& layout,
                         std::size_t chunk) {
    testing::TTricklingBuffer buffer(bytes, chunk);
    std::istream in(&buffer);
    TTableRead read;
    try {
        TTableStream stream(in, encoding, "t.csv", layout);
        TakeItems(read, layout, [&] { return stream.Next(); });
        read.warning = stream.SkippedRowsWarning();
    } catch (const Error& error) {
        read.error = error.what();
    }
    return read;
}

std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// Rows enough for many pieces, some quoted over several lines, some without text.
std::string ManyRows() {
    std::string rows = "sku,text,note\r\n";
    for (int i = 1; i <= 600; ++i) {
        const std::string n = std::to_string(i);
        rows += i % 7 == 0 ? "S" + n + ",,x\r\n" : i % 5 == 0 ? "S" + n + ",\"line\r\n\r\n\"\"" + n + "\"\", \xC3\xA9\"\r\n"
                                                              : "S" + n + ",t\xE2\x82\xAC" + n + ",n\r\n";
    }
    return rows;
}

struct TTableCase {
    const char* name;
    std::string bytes;
    TTextEncoding encoding = TTextEncoding::kAutomatic;
    std::u16string textColumn = u"text";
    std::vector<std::u16string> otherColumns = {};
    char16_t delimiter = u',';
    bool hasHeader = true;
    std::size_t longestCell = 100;

    TTableLayout Layout() const {
        TTableLayout layout;
        layout.delimiter = delimiter;
        layout.hasHeader = hasHeader;
        layout.textColumn = textColumn;
        layout.otherColumns = otherColumns;
        layout.longestCell = longestCell;
        return layout;
    }
};

// Cases that read alike however they arrive: their decoding is known by the
// end of their first line.
const std::vector<TTableCase>& SameAsTheyCome() {
    static const std::vector<TTableCase> cases = {
        {.name = "quoted commas", .bytes = "name,text\r\n\"Mug, blue\",https://a\r\n", .otherColumns = {u"name"}},
        {.name = "doubled quotes", .bytes = "text\n\"say \"\"hi\"\"\"\n\"\"\"\"\n"},
        {.name = "line breaks and empty lines inside quotes",
         .bytes = "text,n\n\"one\n\ntwo\r\n\r\nthree\",1\n\"\n\",2\n\"\r\",3\r\"a\"\r\n,4\r\n"},
        {.name = "CR LF, LF and CR rows, blank lines", .bytes = "text\r\na\r\n\r\nb\nc\r\rd"},
        {.name = "a header only", .bytes = "sku,text\r\n"},
        {.name = "missing cells", .bytes = "a,text\n1\n2,x\n3,\n,\n4,y,z\n", .otherColumns = {u"a"}},
        {.name = "semicolons", .bytes = "sku;text\nA1;\"x;y\";z\n", .delimiter = u';'},
        {.name = "tabs, no header", .bytes = "A1\tx, y\n\"B\t2\"\t\n", .textColumn = u"1", .delimiter = u'\t',
         .hasHeader = false},
        {.name = "UTF-16 LE after its mark", .bytes = "\xFF\xFE" + Utf16(u"text,n\r\n\u00E9t\u00E9,\U0001F600\r\n\"a\r\nb\",2\r\n", true)},
        {.name = "UTF-16 BE after its mark, ANSI chosen", .bytes = "\xFE\xFF" + Utf16(u"text\n\U0001F600\U0001F600\n", false),
         .encoding = TTextEncoding::kAnsi},
        {.name = "UTF-16 LE chosen, an odd last byte", .bytes = Utf16(u"text\nx\n\xD800", true) + "y",
         .encoding = TTextEncoding::kUnicode},
        {.name = "UTF-8 after its mark, an invalid byte read as U+FFFD", .bytes = "\xEF\xBB\xBFtext\n\xC3\xA9\xFF\n"},
        {.name = "ANSI bytes on the first line in the automatic mode", .bytes = "t\xE9xt\n\xE9t\xE9\n",
         .textColumn = u"t\u00E9xt"},
        {.name = "ASCII chosen", .bytes = "text\n\xE9t\xC3\xA9\n", .encoding = TTextEncoding::kAscii},
        {.name = "UTF-7", .bytes = "text,n\n+AOk-t+AOk-,1\n\"a,+2D3eAA-\",2\n+-x,3\n", .encoding = TTextEncoding::kUtf7},
        {.name = "a cell cut at the longest, characters of two units about the cut",
         .bytes = "text,n\n" + std::string(9, 'x') + "\xF0\x9F\x98\x80" + std::string(200, 'y') + ",1\n\"" +
                  std::string(300, 'z') + "\"\"\n\",2\n" + std::string(11, 'w') + ",3\n",
         .longestCell = 10},
        {.name = "the text column cut in the header", .bytes = std::string(20, 'h') + "\nx\n",
         .textColumn = u"1", .longestCell = 10},
        {.name = "many rows", .bytes = ManyRows(), .otherColumns = {u"SKU"}},
        {.name = "many rows, no header, by number", .bytes = ManyRows(), .textColumn = u"2",
         .otherColumns = {u"3"}, .hasHeader = false},
        {.name = "an unclosed quote", .bytes = "text\na\n\"b\nc\n"},
        {.name = "no such column", .bytes = "sku,url\nA,x\n"},
        {.name = "a number past the header", .bytes = "sku,text\nA,x\n", .textColumn = u"3"},
        {.name = "a template column it lacks", .bytes = "sku,text\nA,x\n", .otherColumns = {u"price"}},
        {.name = "strict UTF-8 refuses an invalid byte", .bytes = "text\nx\n\xFF\n", .encoding = TTextEncoding::kUtf8},
        {.name = "strict UTF-8 refuses a cut sequence at the end", .bytes = "text\nx\n\xC3",
         .encoding = TTextEncoding::kUtf8},
        {.name = "nothing", .bytes = ""},
    };
    return cases;
}

TEST(TTableFile, GivesWhatTheWholeTextGivesWhereverThePiecesAreCut) {
    testing::TempFolder folder;
    std::vector<TTableCase> cases = SameAsTheyCome();
    // Decided by all of a file: ANSI bytes after the first line, or one late
    // invalid byte, make all of it ANSI.
    cases.push_back({.name = "ANSI bytes after the first line", .bytes = "text\n\xE9t\xE9\n"});
    cases.push_back({.name = "a late invalid byte", .bytes = ManyRows() + "x,\xFF\n"});
    cases.push_back({.name = "a late invalid byte in strict UTF-8", .bytes = ManyRows() + "x,\xFF\n",
                     .encoding = TTextEncoding::kUtf8});
    for (const TTableCase& c : cases) {
        const TTableRead whole = ReadWhole(c.bytes, c.encoding, c.Layout());
        testing::WriteBytes(folder / "t.csv", c.bytes);
        for (const std::size_t pieceBytes : {1, 2, 3, 7, 4099, 1 << 20}) {
            if (pieceBytes < 4099 && c.bytes.size() > 10'000) continue;  // many rows: a byte at a time is slow
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pieceBytes) + " bytes at a time");
            EXPECT_EQ(ReadFileInPieces(folder / "t.csv", c.encoding, c.Layout(), pieceBytes), whole);
        }
    }
}

// The items before an error have been handed out by the time it comes, so
// only the error is compared then.
TEST(TTableStream, GivesWhatTheWholeTextGivesAsItComes) {
    for (const TTableCase& c : SameAsTheyCome()) {
        TTableRead whole = ReadWhole(c.bytes, c.encoding, c.Layout());
        whole.count.reset();
        for (const std::size_t chunk : {1, 3, 65536}) {
            SCOPED_TRACE(std::string(c.name) + ", arriving " + std::to_string(chunk) + " bytes at a time");
            const TTableRead read = ReadAsItComes(c.bytes, c.encoding, c.Layout(), chunk);
            if (whole.error) {
                EXPECT_EQ(read.error, whole.error);
            } else {
                EXPECT_EQ(read, whole);
            }
        }
    }
}

// Standard input cannot be awaited to its end: its automatic decoding is
// decided on its first line, and its columns on the rows that came by its
// first item.
TEST(TTableStream, DecidesOnWhatHasArrived) {
    TTableLayout layout;
    layout.textColumn = u"text";
    const TTableRead lateByte = ReadAsItComes("text\n" + std::string(100'000, '\n') + "b\xFC\n", TTextEncoding::kAutomatic,
                                              layout, 4096);
    EXPECT_EQ(lateByte.texts, std::vector<std::u16string>{u"b\uFFFD"});

    layout.hasHeader = false;
    layout.textColumn = u"1";
    layout.otherColumns = {u"3"};
    const TTableRead narrowFirst = ReadAsItComes("a,b\nc,d,e\n", TTextEncoding::kAutomatic, layout, 1);
    EXPECT_EQ(narrowFirst.error, "The table \"t.csv\" has no column \"3\"; it has 2 columns.");
    const TTableRead skippedFirst = ReadAsItComes(",b\nc,d,e\nf\n", TTextEncoding::kAutomatic, layout, 1);
    EXPECT_EQ(skippedFirst.texts, (std::vector<std::u16string>{u"c", u"f"}));
}

// An error that comes with the rows is thrown once the rows before it are
// handed out.
TEST(TTableStream, RefusesAnUnclosedQuoteWhenItsEndArrives) {
    testing::TTricklingBuffer buffer("text\na\nb\n\"c\n", 2);
    std::istream in(&buffer);
    TTableLayout layout;
    layout.textColumn = u"text";
    TTableStream stream(in, TTextEncoding::kAutomatic, "standard input", layout);
    EXPECT_EQ(stream.Next()->text, u"a");
    EXPECT_EQ(stream.Next()->text, u"b");
    try {
        stream.Next();
        FAIL() << "an unclosed quote was taken";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "The table \"standard input\" cannot be read: The quoted field that begins on line 4 is never closed.");
    }
}

} // namespace
} // namespace plenquor
