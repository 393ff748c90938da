#pragma once
// "Load Table...": a table file (CSV, TSV, .xlsx, .ods) read into items
// as the user lays it out, and the first rows shown while they do.
#include "input/list_item.h"
#include "input/table_reading.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace plenquor {

// A table chosen and how it is read.
struct TTableImport {
    std::filesystem::path file;
    // The delimiter of delimited text, the header, the text column and the
    // sheet of a workbook.
    TTableLayout layout;
    // The column the files are named from; empty: none.
    std::u16string nameColumn;
};

// The delimiters "Load Table..." offers: the character, its caption and
// how settings.ini stores it.
struct TTableDelimiter {
    char16_t character;
    const char* caption;
    std::u16string_view stored;
};
inline constexpr TTableDelimiter kTableDelimiters[] = {
    {u',', "Comma (,)", u","},
    {u';', "Semicolon (;)", u";"},
    {u'\t', "Tab", u"tab"},
    {u'|', "Bar (|)", u"|"},
};

// The delimiter stored as `stored`; a comma for anything else.
char16_t StoredDelimiter(std::u16string_view stored);

// How `delimiter` is stored.
std::u16string_view DelimiterToStore(char16_t delimiter);

// The delimiter a file's name suggests: tab for ".tsv", else `otherwise`.
char16_t DelimiterFor(const std::filesystem::path& file, char16_t otherwise);

// What the dialog shows of a table as it is laid out now.
struct TTablePreview {
    std::vector<std::u16string> sheets;   // a workbook's, in order; none for delimited text
    std::vector<std::u16string> columns;  // the header's names, or "1", "2", ... without one
    std::vector<std::vector<std::u16string>> rows;  // the first rows after the header, as they are
};

// The header and the first `rowCount` rows of the table. Throws Error,
// FileError or DecodingError naming the file when it cannot be read.
TTablePreview PreviewTable(const TTableImport& table, std::size_t rowCount);

// Every row of the table with text in its text column, as an item that
// keeps its row; read whole before anything is returned. Throws as
// PreviewTable, and Error when a column is not in the table or no row
// gives an item.
std::vector<TListItem> ReadTableImport(const TTableImport& table);

} // namespace plenquor
