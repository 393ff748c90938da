/*
 * Opens an .xlsx or .ods workbook, picks one of its sheets by name or by number from 1, and hands
 * out a new row reader for that sheet on each request. The constructor opens either a
 * TXlsxWorkbook or a bare archive and works out the sheet's index and the label used in messages.
 * For .xlsx it also checks the sheet's part and reads its merged ranges up front. Rows builds
 * every reader over the same open workbook, so the sheet can be read from its first row as often
 * as asked.
 */
#include "spreadsheet/spreadsheet_table.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "spreadsheet/ods_sheet_rows.h"
#include "spreadsheet/xlsx_sheet_rows.h"
#include "spreadsheet/xlsx_workbook.h"

#include <charconv>

namespace plenquor {
namespace {

// Builds "a" for one name, "a and b" for two, "a, b and c" for three: no separator before the
// first, " and " before the last, ", " before the rest.
std::string SheetList(const std::vector<std::u16string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + Quoted(ToUtf8(names[i]));
    }
    return list;
}

// The exact pass runs first, so with sheets "Data" and "data", asking for "data" picks the second
// one and not the first case-insensitive match.
std::optional<std::size_t> SheetByName(const std::vector<std::u16string>& names, const std::u16string& worksheet) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == worksheet) return i;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringAsciiCase(names[i], worksheet)) return i;
    }
    return std::nullopt;
}

} // namespace

std::size_t ChooseWorksheet(const std::vector<std::u16string>& names, const std::u16string& worksheet,
                            const std::string& shown) {
    if (names.empty()) throw Error("The workbook " + Quoted(shown) + " has no sheet.");
    if (worksheet.empty()) return 0;
    // A name is tried before a number, so a sheet named "2" is chosen by its name even when it is
    // not the second sheet.
    if (const auto byName = SheetByName(names, worksheet)) return *byName;
    const std::string number = ToUtf8(worksheet);
    std::size_t index = 0;
    // from_chars takes no sign or space, and the end check refuses a trailing "x" in "2x"; index 0
    // and numbers past the count fall through to the error.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (error == std::errc() && end == number.data() + number.size() && index >= 1 && index <= names.size()) {
        return index - 1;
    }
    throw Error("The workbook " + Quoted(shown) + " has no sheet " + Quoted(number) + "; its sheets are " +
                SheetList(names) + " (give a name or a number from 1 to " + std::to_string(names.size()) + ").");
}

TSpreadsheetTable::TSpreadsheetTable(const std::filesystem::path& file, TInputKind kind,
                                     const std::u16string& worksheet, const std::string& shown) {
    if (kind == TInputKind::kXlsxWorkbook) {
        FXlsx = std::make_unique<TXlsxWorkbook>(file, shown);
    } else {
        FOds = OpenWorkbookArchive(file, shown);
        RequireReadableSpreadsheet(*FOds);
        if (!FOds->Has("content.xml")) {
            throw Error("The workbook " + Quoted(shown) + " cannot be read: it has no part \"content.xml\", so it is "
                        "no OpenDocument spreadsheet (.ods).");
        }
    }
    // The names of an .ods file's sheets take a reading of all of it: only when asked.
    if (worksheet.empty() && FOds) {
        // No names are read here, so FSheet stays 0 (the first sheet) and the label names only the
        // file.
        FSheetShown = Quoted(shown);
    } else {
        // For .xlsx the names come from the sheet list TXlsxWorkbook has already read; for .ods
        // this reads the whole content part.
        const std::vector<std::u16string> names = SheetNames();
        FSheet = ChooseWorksheet(names, worksheet, shown);
        FSheetShown = "the sheet " + Quoted(ToUtf8(names[FSheet])) + " of " + Quoted(shown);
    }
    if (FXlsx) {
        const TWorksheet& sheet = FXlsx->Sheets()[FSheet];
        // TXlsxWorkbook leaves the part empty when the sheet's id has no worksheet relationship.
        if (sheet.part.empty()) throw Error("Cannot read " + FSheetShown + ": it holds no cells (a chart sheet?).");
        if (!FXlsx->Archive().Has(sheet.part)) {
            throw Error("Cannot read " + FSheetShown + ": the workbook has no part " + Quoted(sheet.part) + ".");
        }
        // The sheet's XML lists merged ranges after its rows, so they are read in a separate pass
        // here, once, before any rows are read.
        FMerges = ReadXlsxMergedCells(*FXlsx, sheet.part);
    }
}

TSpreadsheetTable::~TSpreadsheetTable() = default;

std::vector<std::u16string> TSpreadsheetTable::SheetNames() const {
    if (FOds) return OdsSheetNames(*FOds);
    std::vector<std::u16string> names;
    for (const TWorksheet& sheet : FXlsx->Sheets()) names.push_back(sheet.name);
    return names;
}

std::unique_ptr<TTableRows> TSpreadsheetTable::Rows(const TTableLayout& layout) const {
    // Each call builds a fresh reader from the sheet's start; FMerges is passed by value, so each
    // .xlsx reader gets its own copy.
    if (FOds) return std::make_unique<TOdsSheetRows>(*FOds, FSheet, layout.longestCell, FSheetShown);
    return std::make_unique<TXlsxSheetRows>(*FXlsx, FXlsx->Sheets()[FSheet].part, FMerges, layout.longestCell,
                                            FSheetShown);
}

} // namespace plenquor
