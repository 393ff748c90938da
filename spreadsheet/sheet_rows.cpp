/*
 * Caps cell text as a reader builds it and queues the rows it delivers. Next feeds the XML stream
 * until Deliver has queued a row, then hands rows out one at a time, once per repeat, flagging in
 * FCut the cells over the longest length for CellCut.
 */
#include "spreadsheet/sheet_rows.h"

#include "core/errors.h"
#include "core/utf.h"

#include <algorithm>
#include <limits>

namespace plenquor {

// With longest 100, keep is 303 bytes, enough for 101 units even at three bytes each, so a long
// cell still converts to more than 100 units and is seen as cut; a limit near size_t's maximum
// keeps everything instead of overflowing.
void TCellText::Append(std::string_view utf8) {
    // A UTF-16 unit takes at most three bytes: keep enough of them to tell
    // a cut cell from a whole one.
    const std::size_t keep =
        FLongest >= std::numeric_limits<std::size_t>::max() / 4 ? std::numeric_limits<std::size_t>::max() : (FLongest + 1) * 3;
    if (FBytes.size() < keep) FBytes.append(utf8.substr(0, keep - FBytes.size()));
}

// FPart is declared before FStream, so the part exists when the stream is built on it.
TSheetRows::TSheetRows(std::unique_ptr<TWorkbookArchive::TPart> part, TMergedCells merges, std::size_t longestCell,
                       std::string sheet)
    : FPart(std::move(part)), FStream(*FPart, *this), FMerges(std::move(merges)), FLongestCell(longestCell),
      FSheet(std::move(sheet)) {}

std::optional<std::vector<std::u16string>> TSheetRows::Next() {
    while (FWaiting.empty() && FStream.Feed()) {}
    if (FWaiting.empty()) return std::nullopt;
    TWaitingRow& waiting = FWaiting.front();
    FRowPlace = waiting.row;
    FCut.assign(waiting.cells.size(), false);
    for (std::size_t i = 0; i < waiting.cells.size(); ++i) {
        // Cut to one past the longest, the extra unit showing that the text went on; a repeated
        // row meets its already cut cells and flags them again.
        if (waiting.cells[i].size() > FLongestCell) {
            waiting.cells[i].resize(FLongestCell + 1);
            FCut[i] = true;
        }
    }
    // Repeat 3 at row 5 gives rows 5, 6 and 7: copies for the first two, the cells moved out with
    // the last.
    if (--waiting.repeat > 0) {
        ++waiting.row;
        return waiting.cells;
    }
    std::vector<std::u16string> cells = std::move(waiting.cells);
    FWaiting.pop_front();
    return cells;
}

void TSheetRows::Deliver(std::size_t row, std::vector<std::u16string> cells, std::size_t repeat) {
    // Merges are applied before empty cells are dropped, so a range fills rows whose own cells are
    // empty and catches a top-left value on its row.
    FMerges.Apply(row, cells);
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    // Empty rows repeated to the sheet's end are the usual padding.
    if (cells.empty()) return;
    // Only rows with content are checked, so empty padding may run past the last row.
    if (row + repeat - 1 > kLargestSheetRow) Fail("it has rows beyond row " + std::to_string(kLargestSheetRow));
    FWaiting.push_back({row, std::move(cells), repeat});
}

void TSheetRows::SetCell(std::vector<std::u16string>& cells, std::size_t column, std::string_view text) const {
    if (column > kLargestSheetColumn) Fail("it has cells beyond column " + CellName({0, kLargestSheetColumn}));
    if (cells.size() < column) cells.resize(column);
    std::u16string& cell = cells[column - 1];
    cell = FromUtf8(text);
    if (cell.size() > FLongestCell) cell.resize(FLongestCell + 1);
}

void TSheetRows::Fail(const std::string& what, std::optional<TCellPlace> place) const {
    throw Error("Cannot read " + FSheet + (place ? " at cell " + CellName(*place) : "") + ": " + what + ".");
}

} // namespace plenquor
