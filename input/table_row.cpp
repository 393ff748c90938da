/*
 * Resolves column keys to indexes, by header name first and then by number from 1, and reads a
 * row's cell by key.
 */
#include "input/table_row.h"

#include "core/text.h"

namespace plenquor {
namespace {

std::optional<std::size_t> ColumnNumber(std::u16string_view key) {
    // At most nine digits keeps the number well within size_t. An empty key, a non-digit or "0"
    // names no column.
    if (key.empty() || key.size() > 9) return std::nullopt;
    std::size_t number = 0;
    for (const char16_t c : key) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(c - u'0');
    }
    if (number == 0) return std::nullopt;
    return number - 1;
}

} // namespace

std::optional<std::size_t> FindColumn(const std::vector<std::u16string>* header, std::u16string_view key) {
    key = TrimBlanks(key);
    if (header != nullptr) {
        for (std::size_t column = 0; column < header->size(); ++column) {
            if (EqualsIgnoringAsciiCase(TrimBlanks((*header)[column]), key)) return column;
        }
    }
    return ColumnNumber(key);
}

std::optional<std::u16string> TTableRow::Cell(std::u16string_view key) const {
    const std::optional<std::size_t> column = FindColumn(FHeader.get(), key);
    if (!column) return std::nullopt;
    // With a header, a column beyond both the header and the row names nothing. For example, with
    // 3 header names and a row of 2 cells, key "3" gives an empty cell.
    if (FHeader && *column >= FHeader->size() && *column >= FCells.size()) return std::nullopt;
    return *column < FCells.size() ? FCells[*column] : std::u16string();
}

} // namespace plenquor
