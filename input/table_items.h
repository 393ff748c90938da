#pragma once
// The items of a table (CSV and the like): one per row, its text from one
// column, the whole row kept for the file names.
#include "input/csv_rows.h"
#include "input/list_item.h"

#include <cstddef>
#include <limits>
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
};

class TTableItems {
public:
    // Reads the table `text` (decoded; it must outlive the object) through
    // once, to check and count it. `source` names it in messages. Throws
    // Error when a column of the layout is not in the table (naming the
    // columns there are) or a quoted field is never closed.
    TTableItems(std::u16string_view text, const TTableLayout& layout, const std::string& source);

    // Rows with text in the text column: the items.
    std::size_t Count() const { return FCount; }

    // Rows passed over because their text cell is empty or missing, as a
    // sentence; nothing when there are none.
    std::optional<std::string> SkippedRowsWarning() const;

    // A reading of the items, from the first.
    class TCursor {
    public:
        // The next item, or nothing after the last.
        std::optional<TListItem> Next();

    private:
        friend class TTableItems;
        explicit TCursor(const TTableItems& table);
        const TTableItems* FTable;
        TCsvRows FRows;
    };
    TCursor Items() const { return TCursor(*this); }

private:
    std::u16string_view FText;
    TTableLayout FLayout;
    std::string FSource;
    TTableHeader FHeader;
    std::size_t FTextColumn = 0;
    std::size_t FCount = 0;
    std::vector<std::size_t> FSkippedLines;  // the first few, for the warning
    std::size_t FSkippedCount = 0;
};

} // namespace plenquor
