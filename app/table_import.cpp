/*
 * Connects the "Load Table..." dialog to the table readers. The delimiter functions map between
 * characters and the texts settings.ini stores for them. The preview and the full read each reopen
 * the file through the same opening, with the encoding found automatically and the file's name as
 * the name shown in messages. The preview stops after the rows it is asked for, while the import
 * reads every item before returning.
 */
#include "app/table_import.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/utf.h"
#include "spreadsheet/table_opening.h"

#include <algorithm>

namespace plenquor {

char16_t DelimiterFor(const std::filesystem::path& file, char16_t otherwise) {
    // The extension is compared in lower case, so "DATA.TSV" also gets a tab.
    return AsciiLowerCase(file.extension().string()) == ".tsv" ? u'\t' : otherwise;
}

char16_t StoredDelimiter(std::u16string_view stored) {
    for (const TTableDelimiter& delimiter : kTableDelimiters) {
        if (delimiter.stored == stored) return delimiter.character;
    }
    // An unknown or empty stored text falls back to a comma.
    return u',';
}

std::u16string_view DelimiterToStore(char16_t character) {
    for (const TTableDelimiter& delimiter : kTableDelimiters) {
        if (delimiter.character == character) return delimiter.stored;
    }
    // A character outside the table is stored as the first entry's text, ",", so reading it back
    // later gives a comma.
    return kTableDelimiters[0].stored;
}

namespace {

TTableOpening Open(const TTableImport& table) {
    return TTableOpening(table.file, TableKindFor(table.file), TTextEncoding::kAutomatic, table.layout.worksheet,
                         table.file.filename().string());
}

} // namespace

TTablePreview PreviewTable(const TTableImport& table, std::size_t rowCount) {
    const TTableOpening opening = Open(table);
    TTablePreview preview;
    preview.sheets = opening.SheetNames();
    const std::unique_ptr<TTableRows> rows = opening.Source().Rows(table.layout);
    std::size_t widest = 0;
    if (table.layout.hasHeader) {
        // With a header, the first row names the columns and is not counted among the preview
        // rows.
        if (auto header = rows->Next()) preview.columns = std::move(*header);
    }
    while (preview.rows.size() < rowCount) {
        auto cells = rows->Next();
        if (!cells) break;
        // The widest row decides how many numbered columns a headerless table shows: rows of 2, 5
        // and 3 cells give "1" to "5".
        widest = std::max(widest, cells->size());
        preview.rows.push_back(std::move(*cells));
    }
    if (!table.layout.hasHeader) {
        for (std::size_t column = 1; column <= widest; ++column) preview.columns.push_back(DecimalText(static_cast<std::int64_t>(column)));
    }
    return preview;
}

std::vector<TListItem> ReadTableImport(const TTableImport& table) {
    const TTableOpening opening = Open(table);
    TTableLayout layout = table.layout;
    // The name column is added to the layout's other columns so that it is read with each row; an
    // empty name adds nothing.
    if (!table.nameColumn.empty()) layout.otherColumns.push_back(table.nameColumn);
    const std::string shown = table.file.filename().string();
    const TTableItems items(opening.Source(), layout, shown);
    // A table in which no row gives an item is an error, not an empty list, and the message names
    // both the file and the text column.
    if (items.Count() == 0) {
        throw Error("The table " + Quoted(shown) + " holds no item: no row has text in its column " +
                    Quoted(ToUtf8(layout.textColumn)) + ".");
    }
    std::vector<TListItem> read;
    read.reserve(items.Count());
    auto cursor = items.Items();
    while (auto item = cursor.Next()) read.push_back(std::move(*item));
    return read;
}

} // namespace plenquor
