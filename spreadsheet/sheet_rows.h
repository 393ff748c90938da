#pragma once
// The rows of one sheet of a workbook, read from its part's XML as they
// come: what the .xlsx and .ods readers share. A reader makes each row's
// cells as its XML goes by and hands the row over whole (Deliver); rows
// wait here only until Next takes them, so memory holds the XML piece on
// hand and the rows it gave.
#include "input/table_rows.h"
#include "spreadsheet/sheet_cells.h"
#include "spreadsheet/xml_stream.h"
#include "spreadsheet/workbook_archive.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// A cell's text as it comes in pieces, no longer than a row keeps.
class TCellText {
public:
    explicit TCellText(std::size_t longest) : FLongest(longest) {}
    void Append(std::string_view utf8);
    bool Empty() const { return FBytes.empty(); }
    void Clear() { FBytes.clear(); }
    const std::string& Bytes() const { return FBytes; }

private:
    std::size_t FLongest;
    std::string FBytes;
};

class TSheetRows : public TTableRows, protected TXmlHandler {
public:
    std::optional<std::vector<std::u16string>> Next() override;
    std::size_t RowPlace() const override { return FRowPlace; }
    std::string_view PlaceName() const override { return "row"; }
    bool CellCut(std::size_t index) const override { return index < FCut.size() && FCut[index]; }

protected:
    // `sheet` names the sheet in messages ("the sheet "Prices" of "a.xlsx"").
    TSheetRows(std::unique_ptr<TWorkbookArchive::TPart> part, TMergedCells merges, std::size_t longestCell,
               std::string sheet);

    // The cells of row `row` (from 1) are whole, repeated `repeat` times;
    // a row with nothing in it is no row.
    void Deliver(std::size_t row, std::vector<std::u16string> cells, std::size_t repeat = 1);

    // Puts `text` (UTF-8) into cell `column` (from 1) of `cells`, cut to
    // the longest cell a row keeps.
    void SetCell(std::vector<std::u16string>& cells, std::size_t column, std::string_view text) const;

    // Throws Error saying what is wrong at `place` of the sheet.
    [[noreturn]] void Fail(const std::string& what, std::optional<TCellPlace> place = std::nullopt) const;

    // Stops reading: the sheet's rows are over.
    void StopReading() { FStream.Stop(); }

    std::size_t LongestCell() const { return FLongestCell; }
    TMergedCells& Merges() { return FMerges; }

private:
    struct TWaitingRow {
        std::size_t row;
        std::vector<std::u16string> cells;
        std::size_t repeat;
    };

    std::unique_ptr<TWorkbookArchive::TPart> FPart;
    TXmlStream FStream;
    TMergedCells FMerges;
    std::size_t FLongestCell;
    std::string FSheet;
    std::deque<TWaitingRow> FWaiting;
    std::size_t FRowPlace = 0;
    std::vector<bool> FCut;
};

} // namespace plenquor
