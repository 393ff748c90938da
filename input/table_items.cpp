#include "input/table_items.h"

#include "core/errors.h"
#include "core/utf.h"

#include <algorithm>

namespace plenquor {
namespace {

constexpr std::size_t kSkippedLinesShown = 5;
// A header of thousands of columns would bury the message.
constexpr std::size_t kColumnNamesShown = 20;

std::string Quoted(const std::u16string& text) { return "\"" + ToUtf8(text) + "\""; }

// "the columns "a", "b" and "c"", the first kColumnNamesShown of many and
// how many more, or the count when there is no header.
std::string ColumnsThere(const std::vector<std::u16string>* header, std::size_t widest) {
    if (header == nullptr) return std::to_string(widest) + " columns";
    const std::size_t shown = std::min(header->size(), kColumnNamesShown);
    std::string names;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) names += i + 1 == header->size() ? " and " : ", ";
        names += Quoted((*header)[i]);
    }
    if (shown < header->size()) names += " and " + std::to_string(header->size() - shown) + " more";
    return "the columns " + names;
}

} // namespace

TTableItems::TTableItems(std::u16string_view text, const TTableLayout& layout, const std::string& source)
    : FText(text), FLayout(layout), FSource(source) {
    TCsvRows rows(FText, FLayout.delimiter, FLayout.longestCell);
    const auto next = [&] {
        try {
            return rows.Next();
        } catch (const Error& error) {
            throw Error("The table \"" + FSource + "\" cannot be read: " + error.what());
        }
    };
    if (FLayout.hasHeader) {
        if (auto names = next()) FHeader = std::make_shared<const std::vector<std::u16string>>(std::move(*names));
    }
    std::size_t widest = FHeader ? FHeader->size() : 0;
    std::vector<std::optional<std::size_t>> columns;
    std::vector<std::u16string> keys{FLayout.textColumn};
    keys.insert(keys.end(), FLayout.otherColumns.begin(), FLayout.otherColumns.end());
    for (const std::u16string& key : keys) columns.push_back(FindColumn(FHeader.get(), key));
    std::vector<std::vector<std::u16string>> firstRows;
    while (auto cells = next()) {
        widest = std::max(widest, cells->size());
        const std::size_t column = columns[0].value_or(0);
        if (columns[0] && column < cells->size() && !(*cells)[column].empty()) {
            ++FCount;
        } else {
            if (FSkippedLines.size() < kSkippedLinesShown) FSkippedLines.push_back(rows.RowLine());
            ++FSkippedCount;
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!columns[i] || *columns[i] >= widest) {
            throw Error("The table \"" + FSource + "\" has no column " + Quoted(keys[i]) + "; it has " +
                        ColumnsThere(FHeader.get(), widest) + ".");
        }
    }
    FTextColumn = *columns[0];
}

std::optional<std::string> TTableItems::SkippedRowsWarning() const {
    if (FSkippedCount == 0) return std::nullopt;
    std::string lines;
    for (std::size_t i = 0; i < FSkippedLines.size(); ++i) lines += (i > 0 ? ", " : "") + std::to_string(FSkippedLines[i]);
    if (FSkippedCount > FSkippedLines.size()) lines += ", ...";
    return "No item from " + std::to_string(FSkippedCount) + (FSkippedCount == 1 ? " row" : " rows") + " of \"" +
           FSource + "\", whose column " + Quoted(FLayout.textColumn) + " is empty (line " + lines + ").";
}

TTableItems::TCursor::TCursor(const TTableItems& table) : FTable(&table), FRows(table.FText, table.FLayout.delimiter, table.FLayout.longestCell) {
    if (table.FLayout.hasHeader) FRows.Next();
}

std::optional<TListItem> TTableItems::TCursor::Next() {
    while (std::optional<std::vector<std::u16string>> cells = FRows.Next()) {
        const std::size_t column = FTable->FTextColumn;
        if (column >= cells->size() || (*cells)[column].empty()) continue;
        TListItem item;
        item.text = (*cells)[column];
        item.cut = FRows.FieldCut(column);
        item.row = TTableRow(FTable->FHeader, std::move(*cells));
        return item;
    }
    return std::nullopt;
}

} // namespace plenquor
