/*
 * Tests SatirDuzenle, which expands a file-name template for one item and its number: <number>,
 * <number:N>, <text>, <column:...> and the vCard name keywords are replaced, characters refused in
 * file names become blanks, doubled blanks are halved, and an empty result becomes NoName.
 * Keywords are replaced one after another in a fixed order, so text inserted by one keyword can be
 * expanded only by keywords that come later. TemplateColumns, OutputFilenameTemplate and
 * BadNumberKeyword are tested at the end.
 */
#include "batch/file_name_template.h"

#include <gtest/gtest.h>

#include <string>

#include "core/utf.h"

namespace plenquor {
namespace {

struct Expansion {
    const char* reason;
    std::u16string formula;
    std::u16string item;
    std::size_t number;
    std::u16string expected;
    // An empty row by default, so most cases carry no table data.
    TTableRow row = {};
};

// Wraps body lines, which must end in CR LF themselves, in a version 2.1 vCard frame.
std::u16string Card(std::u16string_view body) {
    return u"BEGIN:VCARD\r\nVERSION:2.1\r\n" + std::u16string(body) + u"END:VCARD\r\n";
}

TEST(SatirDuzenle, ExpandsTemplatesForItems) {
    const std::u16string three_hundred_letters(300, u'x');
    // Traced examples: "<NUMBER>-<Text>" for item 3 "Shop/A?id=1" blanks "/", "?" and "=" to give
    // "3-Shop A id 1"; "<number><text>" for 5 gives "5<text>", then inserts "<number>", whose
    // brackets are blanked and whose end blank is dropped, leaving "5 number".
    const Expansion cases[] = {
        {"number, first item", u"Output <number>", u"anything", 1, u"Output 1"},
        {"number, no padding", u"Output <number>", u"anything", 12, u"Output 12"},
        {"keywords in any case, refused characters blanked", u"<NUMBER>-<Text>", u"Shop/A?id=1", 3,
         u"3-Shop A id 1"},
        {"comma blanked and the blank pair halved", u"<lastname>, <firstname>",
         Card(u"N:Public;Jane;Quinn;;\r\n"), 1, u"Public Jane"},
        {"full name from N without FN", u"<fullname>", Card(u"N:Doe;John;;;\r\n"), 1, u"John Doe"},
        {"full name from a last name alone", u"<fullname>", Card(u"N:Doe;;;;\r\n"), 1, u"Doe"},
        {"full name from first and middle name", u"<fullname>", Card(u"N:;Ann;Lee;;\r\n"), 1, u"Ann Lee"},
        {"full name from FN", u"<fullname>", Card(u"FN:Jane Q. Public\r\nN:Public;Jane;Q.;;\r\n"), 1,
         u"Jane Q. Public"},
        {"middle name", u"<middlename>", Card(u"N:Public;Jane;Quinn;;\r\n"), 1, u"Quinn"},
        {"quoted-printable UTF-8 last name", u"<lastname>",
         Card(u"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=96zt=C3=BCrk;Ali;;;\r\n"), 1,
         u"\u00D6zt\u00FCrk"},
        {"quoted-printable last name over two lines", u"<lastname>",
         Card(u"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=96zt=\r\n=C3=BCrk;Ali;;;\r\n"), 1,
         u"\u00D6zt\u00FCrk"},
        {"plain text has no names", u"<firstname>", u"a plain text", 1, u"NoName"},
        {"only refused characters", u"??**", u"anything", 1, u"NoName"},
        {"long text cut to 200", u"<text>", three_hundred_letters, 1, std::u16string(200, u'x')},
        {"lower-case begin is a vCard, as the reader takes it", u"<firstname>",
         u"begin:vcard\r\nFN:John Doe\r\nN:Doe;John;;;\r\nend:vcard\r\n", 1, u"John"},
        {"mixed-case begin is a vCard", u"<lastname>",
         u"Begin:VCard\r\nn:Doe;John;;;\r\nEnd:VCard\r\n", 1, u"Doe"},
        {"leading blank before BEGIN is not a vCard", u"<firstname>",
         u" BEGIN:VCARD\r\nN:Doe;John;;;\r\nEND:VCARD\r\n", 1, u"NoName"},
        {"name keyword inside the item text is replaced", u"<text>", u"Hello <NUMBER> <FirstName>", 4,
         u"Hello NUMBER"},
        {"inserted number is not rescanned", u"<number><text>", u"<number>", 5, u"5 number"},
        {"replacement is not rescanned for its own keyword", u"<text>", u"<text>", 1, u"text"},
        // The keywords are replaced in the order of their table: what one
        // inserts is expanded by the keywords after it, never by those before.
        {"a cell's <text> is replaced, its <number> not", u"<column:1>", u"mug", 7, u"mug number",
         TTableRow(nullptr, {u"<text> <number>"})},
        {"the item's <column:1> is not replaced", u"<text>", u"x<column:1>", 7, u"x column 1",
         TTableRow(nullptr, {u"cell"})},
        {"a line break of the item becomes a blank", u"a <text> b", u"x\ny", 1, u"a x y b"},
        {"empty template", u"", u"anything", 1, u"NoName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Compared as UTF-8 so a failure prints readable text.
        EXPECT_EQ(ToUtf8(SatirDuzenle(c.formula, c.item, c.number, c.row)), ToUtf8(c.expected));
    }
}

TEST(SatirDuzenle, NameKeywordsOfACardInsertedByTextAreReplacedByItsNames) {
    // <text> inserts the whole card; the <lastname> inside a NOTE is then
    // replaced by the card's own last name.
    const std::u16string card = Card(u"N:Doe;John;;;\r\nNOTE:<lastname>\r\n");
    const std::u16string name = SatirDuzenle(u"<text>", card, 1);
    // The NOTE line's colon is blanked, so the card's last name follows "NOTE " in the result.
    EXPECT_NE(name.find(u"NOTE Doe"), std::u16string::npos) << ToUtf8(name);
}

TEST(SatirDuzenle, PadsNumbersAndTakesTableCells) {
    const auto header = std::make_shared<const std::vector<std::u16string>>(
        std::vector<std::u16string>{u"SKU", u" Name ", u"Price"});
    // "Mug, blue" shows a cell getting the same blanking and halving as any text, giving "Mug
    // blue".
    const TTableRow row(header, {u"A-17", u"Mug, blue", u"4.50"});
    const TTableRow shortRow(header, {u"B-2"});
    const TTableRow noHeader(nullptr, {u"first", u"second"});
    struct Case {
        const char* reason;
        std::u16string formula;
        std::size_t number;
        // A reference: every row it names lives until the end of the test.
        const TTableRow& row;
        std::u16string expected;
    };
    // A row with neither header nor cells, standing for an item that is not from a table.
    const TTableRow none;
    // <number:N> pads with zeros to N digits for N from 1 to 20; any other count leaves the
    // keyword as text with its signs blanked, as in "number 21".
    const Case cases[] = {
        {"four digits", u"Label <number:4>", 1, none, u"Label 0001"},
        {"more digits than asked", u"<number:2>", 1234, none, u"1234"},
        {"any letter case", u"<NUMBER:3>", 7, none, u"007"},
        {"both number forms", u"<number>-<number:3>", 5, none, u"5-005"},
        {"zero digits stays as written", u"<number:0>", 5, none, u"number 0"},
        {"too many digits stays as written", u"<number:21>", 5, none, u"number 21"},
        {"twenty digits", u"<number:20>", 5, none, std::u16string(19, u'0') + u"5"},
        {"not a count stays as written", u"<number:x>", 5, none, u"number x"},
        {"cell by header name, any case, blanks ignored", u"<column:sku> <column:name>", 1, row,
         u"A-17 Mug blue"},
        {"cell by number", u"<column:3>", 1, row, u"4.50"},
        {"missing cell is empty", u"x<column:Price>y", 1, shortRow, u"xy"},
        {"unknown column is empty", u"x<column:Colour>y", 1, row, u"xy"},
        {"no header: numbers only", u"<column:2>", 1, noHeader, u"second"},
        {"not a table row", u"<column:SKU>-<number>", 3, none, u"-3"},
        {"a cell's keyword is not rescanned", u"<column:1>", 1, TTableRow(nullptr, {u"<number:4>"}),
         u"number 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ToUtf8(SatirDuzenle(c.formula, u"text", c.number, c.row)), ToUtf8(c.expected));
    }
}

TEST(TemplateColumns, ListsTheColumnKeywordsInOrder) {
    // Keywords are listed as written, names and numbers alike; number keywords and the unclosed
    // "<column:sku" at the end are not listed.
    EXPECT_EQ(TemplateColumns(u"<column:sku>-<COLUMN:2> <number:4> <column:sku"),
              (std::vector<std::u16string>{u"sku", u"2"}));
    EXPECT_TRUE(TemplateColumns(u"Output <number>").empty());
}

TEST(OutputFilenameTemplate, EmptySettingFallsBackToDefault) {
    // An empty setting gives the default template; any other text is used as it stands.
    EXPECT_EQ(OutputFilenameTemplate(u""), u"Output <number>");
    EXPECT_EQ(OutputFilenameTemplate(u"<text>"), u"<text>");
}

TEST(BadNumberKeyword, FindsTheFirstCountOutOfRange) {
    const struct {
        const char* reason;
        std::u16string_view formula;
        std::optional<std::u16string> bad;
    } cases[] = {
        {"the default template", u"Output <number>", std::nullopt},
        {"one to twenty digits", u"<number:1> <number:20> <NUMBER:05>", std::nullopt},
        {"too many digits", u"a <number:300> b", u"<number:300>"},
        {"twenty-one", u"<number:21>", u"<number:21>"},
        {"zero", u"<Number:0>", u"<Number:0>"},
        {"a sign", u"<number:-1>", u"<number:-1>"},
        {"nothing", u"<number:>", u"<number:>"},
        {"the first of two", u"<number:2><number:x><number:0>", u"<number:x>"},
        {"unclosed: no keyword", u"<number:300", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(BadNumberKeyword(c.formula), c.bad);
    }
}

} // namespace
} // namespace plenquor
