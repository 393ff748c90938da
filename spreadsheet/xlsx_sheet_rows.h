#pragma once
// The rows of one sheet of an .xlsx workbook, read as they come.
#include "spreadsheet/sheet_rows.h"
#include "spreadsheet/xlsx_workbook.h"

namespace plenquor {

// The merged ranges of sheet `part`, which its XML lists after its rows:
// read once before them.
TMergedCells ReadXlsxMergedCells(const TXlsxWorkbook& workbook, const std::string& part);

class TXlsxSheetRows : public TSheetRows {
public:
    // `workbook` must outlive the object; `sheet` names the sheet in messages.
    TXlsxSheetRows(const TXlsxWorkbook& workbook, const std::string& part, TMergedCells merges,
                   std::size_t longestCell, std::string sheet);

private:
    void Start(const TXmlName& name, const TXmlAttributes& attributes) override;
    void End(const TXmlName& name) override;
    void Text(std::string_view text) override;
    void EndCell();

    const TXlsxWorkbook& FWorkbook;
    std::size_t FRow = 0;
    std::vector<std::u16string> FCells;
    TCellPlace FCell;
    std::string FType;
    std::size_t FStyle = 0;
    TCellText FValue;
    bool FInValue = false;
    int FInPhonetic = 0;
};

} // namespace plenquor
