#pragma once
// The rows of one sheet of an OpenDocument spreadsheet (.ods), read from
// its content as they come. Repeated rows and cells are given as many
// times as they stand, except the empty ones that pad a sheet to its
// end, which give nothing.
#include "spreadsheet/sheet_rows.h"

#include <string>
#include <vector>

namespace plenquor {

// Throws Error when `archive` is no OpenDocument spreadsheet this reads:
// another kind of document, or one encrypted with a password.
void RequireReadableSpreadsheet(const TWorkbookArchive& archive);

// The names of the sheets of the spreadsheet `archive`, in order.
std::vector<std::u16string> OdsSheetNames(const TWorkbookArchive& archive);

class TOdsSheetRows : public TSheetRows {
public:
    // Sheet number `index` (from 0) of `archive`, which must outlive the
    // object; `sheet` names it in messages.
    TOdsSheetRows(const TWorkbookArchive& archive, std::size_t index, std::size_t longestCell, std::string sheet);

private:
    void Start(const TXmlName& name, const TXmlAttributes& attributes) override;
    void End(const TXmlName& name) override;
    void Text(std::string_view text) override;
    void StartCell(const TXmlAttributes& attributes, bool covered);
    void EndCell();

    std::size_t FIndex;
    std::size_t FTablesSeen = 0;
    int FTableDepth = 0;     // tables open, the sheets and any within their cells
    bool FInSheet = false;   // within the chosen sheet, not in a table within a cell
    std::size_t FRow = 1;    // of the row being read
    std::size_t FRowRepeat = 1;
    std::vector<std::u16string> FCells;
    std::size_t FColumn = 0;  // the last cell's column
    bool FInCell = false;
    std::size_t FCellRepeat = 1;
    std::size_t FRowsSpanned = 1;
    std::size_t FColumnsSpanned = 1;
    std::string FValueType;
    std::string FValue;       // office:value, office:date-value or office:boolean-value
    TCellText FText;
    int FParagraphs = 0;
    int FInParagraph = 0;
    int FInAnnotation = 0;
};

} // namespace plenquor
