#pragma once
// An Office Open XML workbook (.xlsx): its sheets, in their order, what
// its cells' styles show numbers as, and its shared strings, held for
// the sheets' cells to name.
#include "spreadsheet/number_format.h"
#include "spreadsheet/workbook_archive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plenquor {

struct TWorksheet {
    std::u16string name;
    std::string part;  // in the archive; empty for a sheet without cells here (a chart)
};

class TXlsxWorkbook {
public:
    // The shared strings, which a sheet's cells name in any order, are
    // held whole: their part may unpack to no more than this.
    static constexpr std::uint64_t kLargestSharedStrings = std::uint64_t{256} << 20;

    // Opens `file` and reads its sheets' list, styles and shared strings.
    // Throws Error naming `shown` when the file is no workbook this reads.
    TXlsxWorkbook(const std::filesystem::path& file, const std::string& shown);

    const TWorkbookArchive& Archive() const { return *FArchive; }
    const std::vector<TWorksheet>& Sheets() const { return FSheets; }

    // `value` in a cell of style number `style`, as the sheet shows it.
    std::string ShowNumber(double value, std::size_t style) const;

    // Shared string `index`; null when there is none.
    const std::string* SharedString(std::size_t index) const {
        return index < FSharedStrings.size() ? &FSharedStrings[index] : nullptr;
    }

private:
    void ReadSheets(const std::string& workbookPart);
    void ReadStyles(const std::string& part);
    void ReadSharedStrings(const std::string& part);

    std::unique_ptr<TWorkbookArchive> FArchive;
    std::vector<TWorksheet> FSheets;
    bool FFrom1904 = false;
    std::vector<TNumberFormat> FFormats;  // of the cell styles, by number
    std::vector<std::string> FSharedStrings;
};

} // namespace plenquor
