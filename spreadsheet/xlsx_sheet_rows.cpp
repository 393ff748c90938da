/*
 * Streams an .xlsx sheet's XML through TSheetRows callbacks and delivers each row when its end tag
 * arrives. Start keeps the current row and column and the current cell's type and style. Text
 * gathers the value, and End closes cells and rows. EndCell turns the gathered value into the text
 * the sheet shows, using the workbook's shared strings and number formats. Merged ranges are read
 * beforehand by ReadXlsxMergedCells in a separate pass.
 */
#include "spreadsheet/xlsx_sheet_rows.h"

#include "spreadsheet/xml_part.h"

#include <charconv>

namespace plenquor {
TMergedCells ReadXlsxMergedCells(const TXlsxWorkbook& workbook, const std::string& part) {
    TMergedCells merges;
    TXmlCallbacks callbacks;
    callbacks.start = [&](const TXmlName& name, const TXmlAttributes& attributes) {
        if (name.local != "mergeCell") return;
        const char* reference = attributes.Find("", "ref");
        // A mergeCell with no ref, or a ref that does not parse as a range, is skipped without an
        // error.
        if (const auto range = ParseCellRange(reference != nullptr ? reference : "")) merges.Add(*range);
    };
    ReadXmlPart(workbook.Archive(), part, callbacks);
    return merges;
}

TXlsxSheetRows::TXlsxSheetRows(const TXlsxWorkbook& workbook, const std::string& part, TMergedCells merges,
                               std::size_t longestCell, std::string sheet)
    : TSheetRows(workbook.Archive().Open(part), std::move(merges), longestCell, std::move(sheet)),
      FWorkbook(workbook),
      FValue(longestCell) {}

void TXlsxSheetRows::Start(const TXmlName& name, const TXmlAttributes& attributes) {
    const std::string_view local = name.local;
    if (local == "row") {
        const auto row = CountIn(attributes.Find("", "r"));
        // Row numbers must rise strictly. A row without r follows the previous one: after row 3 it
        // becomes 4, while r="3" after row 3 fails.
        if (row && (*row <= FRow || *row == 0)) Fail("its rows are out of order", TCellPlace{*row, 1});
        FRow = row.value_or(FRow + 1);
        FCells.clear();
        // The column starts at 0, so a first cell without r lands in column 1.
        FCell = {FRow, 0};
    } else if (local == "c") {
        const char* reference = attributes.Find("", "r");
        if (reference != nullptr) {
            const auto place = ParseCellPlace(reference);
            // A reference whose row differs from the current row fails, except when the parsed row
            // is 0.
            if (!place || (place->row != 0 && place->row != FRow)) {
                Fail("a cell is named " + std::string(reference) + ", which is no cell of this row",
                     TCellPlace{FRow, FCell.column + 1});
            }
            FCell.column = place->column;
        } else {
            ++FCell.column;
        }
        const char* type = attributes.Find("", "t");
        // A missing t means a number, as EndCell's "n" branch expects.
        FType = type != nullptr ? type : "n";
        // A missing or unreadable s gives style 0.
        FStyle = CountIn(attributes.Find("", "s")).value_or(0);
        FValue.Clear();
    } else if (local == "v") {
        FInValue = true;
    } else if (local == "rPh") {
        // Phonetic runs are counted so that the t elements inside them are left out of the value.
        ++FInPhonetic;
    } else if (local == "t") {
        FInValue = FInPhonetic == 0;
    } else if (local == "mergeCells") {
        // mergeCells comes after the sheet data, so nothing after it is needed for rows.
        StopReading();  // the rows are over
    }
}

void TXlsxSheetRows::End(const TXmlName& name) {
    const std::string_view local = name.local;
    if (local == "v" || local == "t") {
        FInValue = false;
    } else if (local == "rPh") {
        --FInPhonetic;
    } else if (local == "c") {
        EndCell();
    } else if (local == "row") {
        // FCells is cleared after the move so it is in a known empty state for the next row.
        Deliver(FRow, std::move(FCells));
        FCells.clear();
    }
}

void TXlsxSheetRows::Text(std::string_view text) {
    if (FInValue) FValue.Append(text);
}

void TXlsxSheetRows::EndCell() {
    // A cell with no value text, such as <c r="B2"/>, sets nothing, so its column stays empty.
    if (FValue.Empty()) return;
    const std::string& value = FValue.Bytes();
    if (FType == "s") {
        const auto index = CountIn(value.c_str());
        const std::string* shared = index ? FWorkbook.SharedString(*index) : nullptr;
        if (shared == nullptr) Fail("it names shared string " + value + ", which the workbook lacks", FCell);
        SetCell(FCells, FCell.column, *shared);
    } else if (FType == "b") {
        // Only "1" or "true" count as true; any other value shows as FALSE.
        SetCell(FCells, FCell.column, value == "1" || value == "true" ? "TRUE" : "FALSE");
    } else if (FType == "n") {
        double number = 0;
        // The whole value must parse, so "1.5E3" is accepted and "12abc" fails.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error != std::errc() || end != value.data() + value.size()) {
            Fail("its number " + value + " is no number", FCell);
        }
        SetCell(FCells, FCell.column, FWorkbook.ShowNumber(number, FStyle));
    } else {
        // Inline and formula strings, errors ("#N/A") and ISO dates, as they stand.
        SetCell(FCells, FCell.column, value);
    }
}

} // namespace plenquor
