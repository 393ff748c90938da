/*
 * Decides how a table file is opened and keeps its source alive: workbooks go to
 * TSpreadsheetTable, everything else to TTableFile reading through a descriptor this object owns.
 * SheetNames answers only for a workbook source.
 */
#include "spreadsheet/table_opening.h"

#include "core/errors.h"
#include "core/text.h"
#include "input/table_file.h"
#include "spreadsheet/spreadsheet_table.h"

namespace plenquor {

TInputKind TableKindFor(const std::filesystem::path& file) {
    const TInputKind kind = InputKindFor(file);
    // Any kind that is not a workbook, whatever its extension, is read as delimited text.
    return InputKindInfo(kind).workbook ? kind : TInputKind::kTable;
}

TTableOpening::TTableOpening(const std::filesystem::path& file, TInputKind kind, TTextEncoding encoding,
                             const std::u16string& worksheet, const std::string& shown) {
    if (InputKindInfo(kind).workbook) {
        FSource = std::make_unique<TSpreadsheetTable>(file, kind, worksheet, shown);
        return;
    }
    // Read twice, a table must stay put: a pipe or a device would not.
    FDescriptor = OpenFileToRead(file);
    // A null descriptor is reported as a missing file.
    if (!FDescriptor) throw FileError("The file " + Quoted(shown) + " does not exist.", file);
    FSource = std::make_unique<TTableFile>(FDescriptor->get(), encoding, file);
}

TTableOpening::~TTableOpening() = default;

std::vector<std::u16string> TTableOpening::SheetNames() const {
    // For a TTableFile source the cast gives null, and so an empty list.
    const auto* workbook = dynamic_cast<const TSpreadsheetTable*>(FSource.get());
    return workbook ? workbook->SheetNames() : std::vector<std::u16string>{};
}

} // namespace plenquor
