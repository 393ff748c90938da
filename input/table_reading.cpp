/*
 * Resolves the layout's column keys against the header row, if the layout has one, and turns rows
 * into list items. Missing columns are judged by the widest row read so far. TSkippedRows gathers
 * the rows that give no item into one warning.
 */
#include "input/table_reading.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"

#include <algorithm>

namespace plenquor {
namespace {

constexpr std::size_t kSkippedLinesShown = 5;
// A header of thousands of columns would bury the message.
constexpr std::size_t kColumnNamesShown = 20;

// "the columns "a", "b" and "c"", the first kColumnNamesShown of many and
// how many more, or the count when there is no header.
std::string ColumnsThere(const std::vector<std::u16string>* header, std::size_t widest) {
    // Without a header the count alone is given, for example "4 columns".
    if (header == nullptr) return std::to_string(widest) + " columns";
    const std::size_t shown = std::min(header->size(), kColumnNamesShown);
    std::string names;
    for (std::size_t i = 0; i < shown; ++i) {
        // With three names this gives "a", "b" and "c". When the list is cut at twenty, the index
        // never reaches the last name, so all shown names are joined by ", " and " and N more"
        // follows.
        if (i > 0) names += i + 1 == header->size() ? " and " : ", ";
        names += Quoted(ToUtf8((*header)[i]));
    }
    if (shown < header->size()) names += " and " + std::to_string(header->size() - shown) + " more";
    return "the columns " + names;
}

} // namespace

TTableReading::TTableReading(std::unique_ptr<TTableRows> rows, const TTableLayout& layout, const std::string& source)
    : FRows(std::move(rows)), FSource(source) {
    FKeys.push_back(layout.textColumn);
    FKeys.insert(FKeys.end(), layout.otherColumns.begin(), layout.otherColumns.end());
    if (layout.hasHeader) {
        // A table with no rows at all leaves FHeader null, so every key is then read only as a
        // column number.
        if (auto names = NextRow()) FHeader = std::make_shared<const std::vector<std::u16string>>(std::move(*names));
    }
    for (const std::u16string& key : FKeys) FColumns.push_back(FindColumn(FHeader.get(), key));
}

std::optional<std::vector<std::u16string>> TTableReading::NextRow() {
    std::optional<std::vector<std::u16string>> cells;
    try {
        cells = FRows->Next();
    } catch (const UnclosedQuoteError& error) {
        throw Error("The table \"" + FSource + "\" cannot be read: " + error.what());
    }
    // The header row also passes through here, so its length counts toward FWidest.
    if (cells) FWidest = std::max(FWidest, cells->size());
    return cells;
}

bool TTableReading::GivesItem(const std::vector<std::u16string>& cells) const {
    const std::optional<std::size_t>& column = FColumns[0];
    return column && *column < cells.size() && !cells[*column].empty();
}

TListItem TTableReading::Item(std::vector<std::u16string> cells) const {
    // Precondition: GivesItem returned true for these cells, so the column exists and lies within
    // them.
    const std::size_t column = *FColumns[0];
    TListItem item;
    item.text = cells[column];
    item.cut = FRows->CellCut(column);
    item.row = TTableRow(FHeader, std::move(cells));
    return item;
}

void TTableReading::RequireColumns() const {
    for (std::size_t i = 0; i < FKeys.size(); ++i) {
        // A number beyond every row read counts as missing, like an unknown name. For example, "7"
        // in a table at most 5 wide gives column 6, which is not below 5.
        if (!FColumns[i] || *FColumns[i] >= FWidest) {
            throw Error("The table \"" + FSource + "\" has no column " + Quoted(ToUtf8(FKeys[i])) + "; it has " +
                        ColumnsThere(FHeader.get(), FWidest) + ".");
        }
    }
}

void TSkippedRows::Add(const TTableReading& reading) {
    FPlaceName = reading.PlaceName();
    // Only the first five places are kept, but every skipped row is counted.
    if (FLines.size() < kSkippedLinesShown) FLines.push_back(reading.RowPlace());
    ++FCount;
}

std::optional<std::string> TSkippedRows::Warning(const std::string& source, const std::u16string& textColumn) const {
    if (FCount == 0) return std::nullopt;
    std::string lines;
    for (std::size_t i = 0; i < FLines.size(); ++i) lines += (i > 0 ? ", " : "") + std::to_string(FLines[i]);
    // For example, eight skipped rows with five kept give "3, 4, 9, 10, 12, ...".
    if (FCount > FLines.size()) lines += ", ...";
    return "No item from " + std::to_string(FCount) + (FCount == 1 ? " row" : " rows") + " of \"" + source +
           "\", whose column " + Quoted(ToUtf8(textColumn)) + " is empty (" + FPlaceName + " " + lines + ").";
}

} // namespace plenquor
