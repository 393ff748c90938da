#pragma once
// One reading of a table from its start, shared by the readers of whole
// tables (TTableItems) and of tables as they come (TTableStream): the
// header, then row by row, with what the rows tell of the layout.
#include "input/list_item.h"
#include "input/table_row.h"
#include "input/table_rows.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plenquor {

// How a table is laid out and which of its columns are used.
struct TTableLayout {
    char16_t delimiter = u',';
    bool hasHeader = true;          // the first row names the columns
    std::u16string textColumn;      // a header name or a number from 1 (FindColumn)
    std::vector<std::u16string> otherColumns;  // columns the file names use: they must exist too
    // Cells longer than this are read no further (TListItem::cut).
    std::size_t longestCell = std::numeric_limits<std::size_t>::max() - 1;
    // The sheet of a workbook: its name, or its number from 1; empty: the first.
    std::u16string worksheet;
};

class TTableReading {
public:
    // Reads the header row of `rows`, if the layout has one. `source` names
    // the table in messages. Throws Error as NextRow does.
    TTableReading(std::unique_ptr<TTableRows> rows, const TTableLayout& layout, const std::string& source);

    // The next row's cells, or nothing after the last. Throws Error naming
    // the table when a quoted field is never closed, and whatever reading
    // the text throws.
    std::optional<std::vector<std::u16string>> NextRow();

    // Where the row NextRow returned last begins (TTableRows::RowPlace).
    std::size_t RowPlace() const { return FRows->RowPlace(); }

    // Whether `cells` give an item: their text cell is there and not empty.
    bool GivesItem(const std::vector<std::u16string>& cells) const;

    // The item of `cells`, the row NextRow returned last, which gives one.
    TListItem Item(std::vector<std::u16string> cells) const;

    // Throws Error when a column of the layout is not among the columns of
    // the rows read so far, naming it and the columns there are.
    void RequireColumns() const;

    // What RowPlace counts (TTableRows::PlaceName).
    std::string_view PlaceName() const { return FRows->PlaceName(); }

private:
    std::unique_ptr<TTableRows> FRows;
    std::string FSource;
    std::vector<std::u16string> FKeys;  // the text column first
    TTableHeader FHeader;
    std::vector<std::optional<std::size_t>> FColumns;  // of the keys
    std::size_t FWidest = 0;
};

// The rows that gave no item, for a warning that names the first few.
class TSkippedRows {
public:
    // The row NextRow returned last in `reading`.
    void Add(const TTableReading& reading);

    // "No item from N rows of ..." naming the table `source` and its text
    // column; nothing when no row was skipped.
    std::optional<std::string> Warning(const std::string& source, const std::u16string& textColumn) const;

private:
    std::string FPlaceName = "line";
    std::vector<std::size_t> FLines;  // the first few
    std::size_t FCount = 0;
};

} // namespace plenquor
