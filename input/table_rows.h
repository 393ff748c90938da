#pragma once
// The rows of a table from its start, whatever holds them: a delimited
// text (TCsvTableRows) or a spreadsheet's sheet.
#include "input/csv_rows.h"
#include "input/text_pieces.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

class TTableRows {
public:
    virtual ~TTableRows() = default;

    // The next row's cells, or nothing after the last. A row with nothing
    // in it is no row. Throws Error naming the table where it cannot be read.
    virtual std::optional<std::vector<std::u16string>> Next() = 0;

    // Where the row Next returned last begins, from 1, counted in
    // PlaceName()s.
    virtual std::size_t RowPlace() const = 0;

    // What RowPlace counts: "line" in a text, "row" in a sheet.
    virtual std::string_view PlaceName() const = 0;

    // Whether cell `index` of the row Next returned last was cut short.
    virtual bool CellCut(std::size_t index) const = 0;
};

// The rows of a delimited text handed out in pieces.
class TCsvTableRows : public TTableRows {
public:
    TCsvTableRows(std::unique_ptr<TTextPieces> text, char16_t delimiter, std::size_t longestField)
        : FText(std::move(text)), FRows(*FText, delimiter, longestField) {}

    std::optional<std::vector<std::u16string>> Next() override { return FRows.Next(); }
    std::size_t RowPlace() const override { return FRows.RowLine(); }
    std::string_view PlaceName() const override { return "line"; }
    bool CellCut(std::size_t index) const override { return FRows.FieldCut(index); }

private:
    std::unique_ptr<TTextPieces> FText;
    TCsvRows FRows;
};

} // namespace plenquor
