#pragma once
// Where a cell of a sheet is ("B3"), how far a sheet reaches, and the
// merged ranges whose every cell reads as the range's top-left cell.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// As far as Excel and LibreOffice reach: what lies beyond is no real sheet.
inline constexpr std::size_t kLargestSheetRow = 1048576;
inline constexpr std::size_t kLargestSheetColumn = 16384;

// A cell's place, from 1.
struct TCellPlace {
    std::size_t row = 0;
    std::size_t column = 0;
};

// "B3" → row 3, column 2; also "B" (no row: 0). Nothing for anything else
// or a place beyond the sheet's reach.
std::optional<TCellPlace> ParseCellPlace(std::string_view reference);

// The whole number an attribute holds, or nothing (none, or no number).
std::optional<std::size_t> CountIn(const char* text);

// "B3", for messages.
std::string CellName(TCellPlace place);

// Cells from one place to another, both included.
struct TCellRange {
    TCellPlace first;
    TCellPlace last;
};

// "A1:C3"; nothing when it is no range.
std::optional<TCellRange> ParseCellRange(std::string_view reference);

// The merged ranges of a sheet, read row by row in order: each cell of a
// range reads as its top-left cell, as the sheet shows the range.
class TMergedCells {
public:
    // More would be no real sheet; their checking costs time for every row.
    static constexpr std::size_t kMostRanges = 100000;

    // Adds a range whose top row is not before the rows already given to
    // Apply (or any range before the first Apply). Throws Error when there
    // are more than kMostRanges.
    void Add(const TCellRange& range);

    // Gives the cells of row `row` (from 1; rows in increasing order) that
    // ranges cover the value of their range's top-left cell, taking that
    // value from the row that holds it.
    void Apply(std::size_t row, std::vector<std::u16string>& cells);

private:
    struct TMerge {
        TCellRange range;
        std::u16string value;
    };
    std::vector<TMerge> FWaiting;  // by top row, from FNextWaiting on
    std::size_t FNextWaiting = 0;
    bool FSorted = true;
    std::vector<TMerge> FActive;
};

} // namespace plenquor
