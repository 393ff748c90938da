#pragma once
// One sheet of a workbook (.xlsx or .ods) read as a table: its rows from
// the first, each cell as the sheet shows it, as often as asked.
#include "input/input_kind.h"
#include "input/table_items.h"
#include "spreadsheet/sheet_cells.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plenquor {

class TXlsxWorkbook;
class TWorkbookArchive;

class TSpreadsheetTable : public TTableSource {
public:
    // Opens `file`, a workbook of `kind`, and chooses its sheet `worksheet`
    // (a name, or a number from 1; empty: the first). `shown` names the
    // file in messages. Throws Error when it is no workbook this reads
    // (naming what is wrong), or has no such sheet (naming those it has).
    TSpreadsheetTable(const std::filesystem::path& file, TInputKind kind, const std::u16string& worksheet,
                      const std::string& shown);
    ~TSpreadsheetTable() override;

    std::unique_ptr<TTableRows> Rows(const TTableLayout& layout) const override;

    // The names of the workbook's sheets, in order.
    std::vector<std::u16string> SheetNames() const;

private:
    std::unique_ptr<TXlsxWorkbook> FXlsx;
    std::unique_ptr<TWorkbookArchive> FOds;
    std::size_t FSheet = 0;
    std::string FSheetShown;  // "the sheet "Prices" of "a.xlsx""
    TMergedCells FMerges;     // of an .xlsx sheet, read before its rows
};

// Which of the sheets `names` `worksheet` chooses: a name (exactly, else in
// any letter case), else a number from 1. Throws Error naming the
// workbook `shown` and its sheets when it chooses none.
std::size_t ChooseWorksheet(const std::vector<std::u16string>& names, const std::u16string& worksheet,
                            const std::string& shown);

} // namespace plenquor
