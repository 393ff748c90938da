#pragma once
// A row of a table: its cells, found by the header's column names or by
// column number.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

// The names of a table's columns, shared by its rows; null for a table
// without a header row.
using TTableHeader = std::shared_ptr<const std::vector<std::u16string>>;

// The column (from 0) that `key` names: a name of the header (ASCII letters
// in any case, blanks around either ignored), else a column number from 1
// ("1" the first column). Nothing when it names neither.
std::optional<std::size_t> FindColumn(const std::vector<std::u16string>* header, std::u16string_view key);

class TTableRow {
public:
    TTableRow() = default;
    TTableRow(TTableHeader header, std::vector<std::u16string> cells)
        : FHeader(std::move(header)), FCells(std::move(cells)) {}

    // The cell of the column `key` names (FindColumn): empty when the row
    // ends before it; nothing when `key` names no column.
    std::optional<std::u16string> Cell(std::u16string_view key) const;

    // The names of the table's columns; null without a header row.
    const TTableHeader& Header() const { return FHeader; }

private:
    TTableHeader FHeader;
    std::vector<std::u16string> FCells;
};

} // namespace plenquor
