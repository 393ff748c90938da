/*
 * Checks that workbooks read through TSpreadsheetTable and TTableItems give each cell's text as
 * the sheet displays it, pick a worksheet by name or by number, refuse broken or hostile files
 * with a message that says why, respect a part's size bound and cut over-long cells. Every test
 * reads from fixture files that WorkbookFixtures makes once per test program. ReadItems builds a
 * table, then a layout naming the text column, then the items over that table. It walks the items'
 * cursor into pairs that the test can compare with EXPECT_EQ.
 */
#include "spreadsheet/spreadsheet_table.h"

#include "core/errors.h"
#include "core/utf.h"
#include "spreadsheet/workbook_archive.h"
#include "tests/spreadsheet/workbook_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plenquor {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The items of the sheet: the "kind" column (or the first) beside the text.
Rows ReadItems(const std::string& file, const std::string& worksheet, const std::string& column) {
    // The first call to WorkbookFixtures runs the generator script, and later calls reuse the same
    // folder, so each test pays that cost at most once.
    const std::filesystem::path path = testing::WorkbookFixtures() / file;
    // InputKindFor chooses the reader from the path. With an empty worksheet name, these fixtures
    // give the sheet their error messages list first ("Cells").
    const TSpreadsheetTable sheet(path, InputKindFor(path), FromUtf8(worksheet), file);
    TTableLayout layout;
    // The column named here becomes each item's text, while the pair's first member always comes
    // from column "1".
    layout.textColumn = FromUtf8(column);
    const TTableItems items(sheet, layout, file);
    Rows rows;
    auto cursor = items.Items();
    while (auto item = cursor.Next()) rows.emplace_back(ToUtf8(item->row.Cell(u"1").value_or(u"")), ToUtf8(item->text));
    return rows;
}

// The expected texts are the formatted display strings, not the stored values: "13%" rather than
// 0.13, and grouping, currency and leading zeros are kept. A merged cell's text is repeated for
// the row under it.
TEST(SpreadsheetTable, ReadsEachKindOfCellAsTheSheetShowsIt) {
    const Rows xlsx = {{"text", "Hello"},
                       {"integer", "42"},
                       {"general", "12.5"},
                       {"fixed", "3.14"},
                       {"grouped", "1,234,567.89"},
                       {"percent", "13%"},
                       {"leading zeros", "00123"},
                       {"text zeros", "00123"},
                       {"date", "2026-12-14"},
                       {"us date", "2026-12-14"},
                       {"date and time", "2026-12-14T10:30:00"},
                       {"boolean", "TRUE"},
                       {"phone", "(555) 123-4567"},
                       {"currency", "$1,234.50"},
                       {"negative", "-7.3"},
                       {"merged", "Fruit"},
                       {"merged below", "Fruit"}};
    EXPECT_EQ(ReadItems("cells.xlsx", "", "shown"), xlsx);
    // The hand-written workbook covers inline strings, rich-text runs joined into one text, cached
    // formula results and error values. It also covers a row whose cells carry no references,
    // which still reads in order.
    const Rows handWritten = {{"inline", "Inline text"}, {"rich", "Bold and plain"}, {"formula", "42"},
                              {"formula text", "ab"},    {"error", "#DIV/0!"},       {"false", "FALSE"},
                              {"no references", "gap before"}, {"phonetic", "\xE6\x9D\xB1\xE4\xBA\xAC"}};
    EXPECT_EQ(ReadItems("hand.xlsx", "", "shown"), handWritten);
    // In ODS, a cell without displayed text falls back to its value ("7.5"). Runs of spaces and
    // line breaks survive, an annotation's text is left out, and a row repeated twice in the file
    // yields two items.
    const Rows ods = {{"text", "Hello"},
                      {"fixed", "3.14"},
                      {"percent", "13%"},
                      {"leading zeros", "00123"},
                      {"date", "2026-12-14"},
                      {"date and time", "2026-12-14T10:30:00"},
                      {"boolean", "TRUE"},
                      {"no shown text", "7.5"},
                      {"spaces", "two   spaces\nand a break"},
                      {"annotation", "Shown"},
                      {"repeated", "twice"},
                      {"repeated", "twice"},
                      {"merged", "Fruit"},
                      {"merged below", "Fruit"}};
    EXPECT_EQ(ReadItems("cells.ods", "", "shown"), ods);
}

// Names match without regard to case ("hidden" finds "Hidden"). A number counts sheets from 1 with
// hidden sheets included ("2" finds "Hidden"). A sheet actually named "2024" wins over reading
// 2024 as a position.
TEST(SpreadsheetTable, ChoosesTheSheetByNameOrNumberHiddenOnesCounting) {
    struct Case {
        const char* file;
        const char* worksheet;
        const char* code;
    };
    const Case cases[] = {
        {"cells.xlsx", "Hidden", "H-1"}, {"cells.xlsx", "hidden", "H-1"}, {"cells.xlsx", "2", "H-1"},
        {"cells.xlsx", "2024", "Y-2024"},  // a name before a number
        {"cells.ods", "Second", "S-2"},  {"cells.ods", "2", "S-2"},
    };
    for (const Case& test : cases) {
        // Each chosen sheet must yield exactly one row, whose column "1" and "code" column both
        // hold that sheet's code. The worksheet argument is printed on failure.
        EXPECT_EQ(ReadItems(test.file, test.worksheet, "code"), (Rows{{test.code, test.code}})) << test.worksheet;
    }
}

// Only the substring of the message is compared, so a case names just the telling part of the
// error. Each file must make construction or reading throw Error.
TEST(SpreadsheetTable, BadWorkbooksAreRefusedSayingWhy) {
    struct Case {
        const char* file;
        const char* worksheet;
        const char* message;
    };
    const Case cases[] = {
        {"not-a-zip.xlsx", "", "it is not a ZIP archive"},
        {"folder.xlsx", "", "Cannot read the file"},
        {"pipe.ods", "", "it is not a regular file"},
        {"no-workbook.xlsx", "", "it has no part \"xl/workbook.xml\""},
        {"no-sheet-part.xlsx", "", "the sheet \"Hand\" of \"no-sheet-part.xlsx\": the workbook has no part"},
        {"broken.xlsx", "", "\"xl/worksheets/sheet1.xml\" of \"broken.xlsx\": its XML is broken at line 1"},
        {"xml-bomb.xlsx", "", "it declares a document type"},
        {"bad-shared.xlsx", "", "at cell C1: it names shared string 99"},
        {"encrypted.xlsx", "", "protected by a password"},
        {"encrypted.ods", "", "protected by a password"},
        {"text.ods", "", "not an OpenDocument spreadsheet"},
        {"zip-bomb.xlsx", "", "it unpacks to more than 1024 MiB"},
        {"cells.xlsx", "Prices", "has no sheet \"Prices\"; its sheets are \"Cells\", \"Hidden\" and \"2024\""},
        {"cells.ods", "3", "has no sheet \"3\"; its sheets are \"Cells\" and \"Second\""},
    };
    for (const Case& test : cases) {
        try {
            ReadItems(test.file, test.worksheet, "1");
            // This is reached only when ReadItems returned without throwing, which counts as a
            // failure for that case.
            ADD_FAILURE() << test.file << " was read";
        } catch (const Error& error) {
            // The full message is printed on a mismatch, so a changed wording is easy to see.
            EXPECT_NE(std::string(error.what()).find(test.message), std::string::npos) << error.what();
        }
    }
}

// A bound of 100 bytes is smaller than the sheet part, so ReadAll must throw. kLargestPart is
// large enough to read the same part.
TEST(SpreadsheetTable, APartIsReadNoFurtherThanItsBound) {
    const std::unique_ptr<TWorkbookArchive> archive =
        OpenWorkbookArchive(testing::WorkbookFixtures() / "cells.xlsx", "cells.xlsx");
    EXPECT_THROW(archive->ReadAll("xl/worksheets/sheet1.xml", 100), Error);
    EXPECT_NO_THROW(archive->ReadAll("xl/worksheets/sheet1.xml", TWorkbookArchive::kLargestPart));
}

// With longestCell 4, "Inline text" comes out as the five units "Inlin" with cut set, and "Bold
// and plain" comes out as "Bold ".
TEST(SpreadsheetTable, CellsLongerThanARowKeepsAreCut) {
    const std::filesystem::path path = testing::WorkbookFixtures() / "hand.xlsx";
    const TSpreadsheetTable sheet(path, TInputKind::kXlsxWorkbook, u"", "hand.xlsx");
    TTableLayout layout;
    layout.textColumn = u"shown";
    layout.longestCell = 4;
    const TTableItems items(sheet, layout, "hand.xlsx");
    auto cursor = items.Items();
    const auto first = cursor.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, u"Inlin");
    EXPECT_TRUE(first->cut);
    const auto second = cursor.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, u"Bold ");
}

} // namespace
} // namespace plenquor
