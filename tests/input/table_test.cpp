// Tables as spreadsheets and scripts write them, read row by row and as items.
#include "input/csv_rows.h"
#include "input/table_items.h"

#include "core/errors.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenquor {
namespace {

using Rows = std::vector<std::vector<std::u16string>>;

// Collects each row TCsvRows gives until Next returns an empty optional. The delimiter defaults to
// a comma.
Rows ReadAll(std::u16string_view text, char16_t delimiter = u',') {
    TCsvRows csv(text, delimiter);
    Rows rows;
    while (auto row = csv.Next()) rows.push_back(*row);
    return rows;
}

// Blank lines give no rows, but a trailing delimiter gives an empty last field. Text after a
// closing quote joins the field, and a quote inside an unquoted field is kept as a character.
TEST(CsvRows, ReadsTheShapesTablesComeIn) {
    struct Case {
        const char* shape;
        std::u16string text;
        char16_t delimiter;
        Rows expected;
    };
    const Case cases[] = {
        {"plain, LF", u"a,b\nc,d\n", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {"CR LF and no final line end", u"a,b\r\nc,d", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {"old Mac CR", u"a\rb\r", u',', {{u"a"}, {u"b"}}},
        {"quoted comma", u"\"x, y\",z\n", u',', {{u"x, y", u"z"}}},
        {"doubled quotes", u"\"say \"\"hi\"\"\",2\n", u',', {{u"say \"hi\"", u"2"}}},
        {"line breaks inside quotes", u"\"one\r\ntwo\nthree\",x\n", u',', {{u"one\r\ntwo\nthree", u"x"}}},
        {"empty fields and a trailing delimiter", u",a,,\n", u',', {{u"", u"a", u"", u""}}},
        {"empty quoted field", u"\"\",b\n", u',', {{u"", u"b"}}},
        {"blank lines give no rows", u"\n\r\na\n\n", u',', {{u"a"}}},
        {"semicolons", u"a;\"b;c\";d\n", u';', {{u"a", u"b;c", u"d"}}},
        {"tabs", u"a\tb, c\t\"d\te\"\n", u'\t', {{u"a", u"b, c", u"d\te"}}},
        {"text after a closing quote is kept", u"\"ab\"cd,e\n", u',', {{u"abcd", u"e"}}},
        {"a quote inside a plain field is a character", u"5\" disk,x\n", u',', {{u"5\" disk", u"x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(ReadAll(c.text, c.delimiter), c.expected);
    }
}

TEST(CsvRows, CountsLinesAcrossQuotedBreaksAndRefusesAnUnclosedQuote) {
    TCsvRows csv(u"h\n\"a\nb\"\nc\n", u',');
    csv.Next();
    csv.Next();
    csv.Next();
    EXPECT_EQ(csv.RowLine(), 4u);
    TCsvRows unclosed(u"a\n\"never\nclosed\n", u',');
    unclosed.Next();
    try {
        unclosed.Next();
        FAIL() << "an unclosed quote was taken";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

// A table held whole, read as items.
struct TWholeTable {
    // Members are built in declaration order, so text exists before items is built, and items is
    // given the member this->text rather than the parameter view.
    TWholeTable(std::u16string_view text, const TTableLayout& layout) : text(text), items(this->text, layout, "t.csv") {}
    TWholeTableText text;
    TTableItems items;
};

// Gathers each item's text through the cursor returned by Items.
std::vector<std::u16string> Texts(const TTableItems& table) {
    std::vector<std::u16string> texts;
    auto items = table.Items();
    while (auto item = items.Next()) texts.push_back(item->text);
    return texts;
}

// "URL" finds the header "url", so a header name matches regardless of case. Row B lacks the cell
// and row C has it empty; both are passed over, so two items are left.
TEST(TableItems, TakeTheTextColumnAndPassOverRowsWithoutText) {
    const std::u16string text = u"sku,url\nA,https://a\nB\nC,\nD,https://d\n";
    TTableLayout layout;
    layout.textColumn = u"URL";
    const TWholeTable whole(text, layout);
    const TTableItems& table = whole.items;
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(Texts(table), (std::vector<std::u16string>{u"https://a", u"https://d"}));
    ASSERT_TRUE(table.SkippedRowsWarning());
    EXPECT_NE(table.SkippedRowsWarning()->find("2 rows"), std::string::npos);
    EXPECT_NE(table.SkippedRowsWarning()->find("line 3, 4"), std::string::npos) << *table.SkippedRowsWarning();

    // Without a header, column "1" is the first column and the header line becomes the item "sku".
    layout.hasHeader = false;
    layout.textColumn = u"1";
    EXPECT_EQ(Texts(TWholeTable(text, layout).items),
              (std::vector<std::u16string>{u"sku", u"A", u"B", u"C", u"D"}));
}

// A cell longer than the longest wanted is copied no further than its start
// and its item comes cut; quoted or not, the rows after it are read whole.
TEST(TableItems, CutACellLongerThanTheLongestWanted) {
    // In these cases a cut item holds eleven characters, one more than longestCell, while a cell
    // of exactly ten is not cut.
    const std::u16string longCell(1000, u'7');
    const std::u16string start(11, u'7');
    const struct {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> texts;
        std::vector<bool> cut;
    } cases[] = {
        {"plain", u"a,1\n" + longCell + u",2\nb,3\n", {u"a", start, u"b"}, {false, true, false}},
        {"quoted, a quote and a break inside", u"\"\"\"" + longCell + u"\n\",1\nb,2\n",
         {u"\"" + std::u16string(10, u'7'), u"b"}, {true, false}},
        {"just the longest", std::u16string(10, u'7') + u"\n", {std::u16string(10, u'7')}, {false}},
        {"the last field of a row", u"1," + longCell + u"\n2,b\n", {start, u"b"}, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTableLayout layout;
        layout.hasHeader = false;
        // Only the last case reads column 2, to cut the final field of a row.
        layout.textColumn = c.name == std::string("the last field of a row") ? u"2" : u"1";
        layout.longestCell = 10;
        const TWholeTable table(c.text, layout);
        std::vector<std::u16string> texts;
        std::vector<bool> cut;
        auto items = table.items.Items();
        while (auto item = items.Next()) {
            texts.push_back(item->text);
            cut.push_back(item->cut);
        }
        EXPECT_TRUE(texts == c.texts);
        EXPECT_EQ(cut, c.cut);
    }
}

// Each message must name the missing column, or the table's column count, and the file name
// "t.csv".
TEST(TableItems, RefuseColumnsTheTableLacks) {
    const std::u16string text = u"sku,url\nA,https://a\n";
    struct Case {
        const char* reason;
        bool hasHeader;
        std::u16string textColumn;
        std::vector<std::u16string> others;
        const char* named;
    };
    const Case cases[] = {
        {"absent header name", true, u"link", {}, "\"link\""},
        {"number past the header", true, u"3", {}, "\"3\""},
        {"absent name column", true, u"url", {u"title"}, "\"title\""},
        {"number past the widest row", false, u"3", {}, "2 columns"},
        {"names need a header", false, u"url", {}, "\"url\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TTableLayout layout;
        layout.hasHeader = c.hasHeader;
        layout.textColumn = c.textColumn;
        layout.otherColumns = c.others;
        try {
            TWholeTable table(text, layout);
            FAIL() << "taken";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("t.csv"), std::string::npos) << error.what();
        }
    }
}

// A header of many columns is named in part: the first twenty and a count.
TEST(TTableItems, AMissingColumnListsAtMostTwentyNames) {
    // The message lists the first twenty header names and counts the rest as "and N more".
    const struct {
        const char* reason;
        int columns;
        const char* ending;  // how the list of names ends
    } cases[] = {
        {"twenty names: all of them", 20, "\"c19\" and \"c20\"."},
        {"twenty-one: twenty and one more", 21, "\"c19\", \"c20\" and 1 more."},
        {"five thousand", 5000, "\"c20\" and 4980 more."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::u16string header;
        // For three columns the header is "c1,c2,c3".
        for (int i = 1; i <= c.columns; ++i) header += (i > 1 ? u"," : u"") + FromUtf8("c" + std::to_string(i));
        const std::u16string text = header + u"\r\n";
        TTableLayout layout;
        layout.textColumn = u"missing";
        try {
            const TWholeTableText whole(text);
            TTableItems table(whole, layout, "wide.csv");
            FAIL() << "taken";
        } catch (const Error& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.ends_with(c.ending)) << message;
            // "c21" never appears, even with five thousand columns.
            EXPECT_EQ(message.find("\"c21\""), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace plenquor
