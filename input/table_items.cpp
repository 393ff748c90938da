/*
 * The constructor reads the table once to count the rows that give an item, note the skipped ones
 * and check the columns. Each cursor starts a new reading with the same layout.
 */
#include "input/table_items.h"

namespace plenquor {

TTableItems::TTableItems(const TTableSource& table, const TTableLayout& layout, const std::string& source)
    : FTable(&table), FLayout(layout), FSource(source) {
    TTableReading reading(FTable->Rows(FLayout), FLayout, FSource);
    while (std::optional<std::vector<std::u16string>> cells = reading.NextRow()) {
        if (reading.GivesItem(*cells)) {
            ++FCount;
        } else {
            FSkipped.Add(reading);
        }
    }
    // This runs after the full pass because the column check only covers the rows already read.
    reading.RequireColumns();
}

std::optional<TListItem> TTableItems::TCursor::Next() {
    while (std::optional<std::vector<std::u16string>> cells = FReading.NextRow()) {
        if (FReading.GivesItem(*cells)) return FReading.Item(std::move(*cells));
    }
    return std::nullopt;
}

} // namespace plenquor
