#pragma once
// The items of a table (CSV and the like): one per row, its text from one
// column, the whole row kept for the file names.
#include "input/list_item.h"
#include "input/table_reading.h"
#include "input/table_rows.h"
#include "input/text_pieces.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plenquor {

// A table, read from its start as often as asked.
class TTableSource {
public:
    virtual ~TTableSource() = default;
    // Its rows from the first, read as `layout` says.
    virtual std::unique_ptr<TTableRows> Rows(const TTableLayout& layout) const = 0;
};

// A table's delimited text, read from its start as often as asked.
class TTableText : public TTableSource {
public:
    virtual std::unique_ptr<TTextPieces> Read() const = 0;
    std::unique_ptr<TTableRows> Rows(const TTableLayout& layout) const override {
        return std::make_unique<TCsvTableRows>(Read(), layout.delimiter, layout.longestCell);
    }
};

// A table's text held whole.
class TWholeTableText : public TTableText {
public:
    // `text` must outlive the object.
    explicit TWholeTableText(std::u16string_view text) : FText(text) {}
    std::unique_ptr<TTextPieces> Read() const override { return std::make_unique<TWholeText>(FText); }

private:
    std::u16string_view FText;
};

class TTableItems {
public:
    // Reads the table `source` (which must outlive the object) through once,
    // to check and count it. `source` names it in messages. Throws Error
    // when a column of the layout is not in the table (naming the columns
    // there are) or a quoted field is never closed, and whatever reading
    // the text throws.
    TTableItems(const TTableSource& table, const TTableLayout& layout, const std::string& source);

    // Rows with text in the text column: the items.
    std::size_t Count() const { return FCount; }

    // Rows passed over because their text cell is empty or missing, as a
    // sentence; nothing when there are none.
    std::optional<std::string> SkippedRowsWarning() const { return FSkipped.Warning(FSource, FLayout.textColumn); }

    // A reading of the items, from the first.
    class TCursor {
    public:
        // The next item, or nothing after the last. Throws whatever reading
        // the text throws.
        std::optional<TListItem> Next();

    private:
        friend class TTableItems;
        explicit TCursor(const TTableItems& table)
            : FReading(table.FTable->Rows(table.FLayout), table.FLayout, table.FSource) {}
        TTableReading FReading;
    };
    TCursor Items() const { return TCursor(*this); }

private:
    const TTableSource* FTable;
    TTableLayout FLayout;
    std::string FSource;
    std::size_t FCount = 0;
    TSkippedRows FSkipped;
};

} // namespace plenquor
