#pragma once
// What an input file holds and how its items are read: one row per kind,
// for the window's loading and "Open with" as for plenquor-batch's inputs.
#include "core/enum_rows.h"
#include "core/text_encoding.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plenquor {

enum class TInputKind {
    kText,       // one item per non-empty line
    kVCardFile,  // one item per card
    kVCardCsv,   // one vCard per row of a contact table
    kTable,      // one item per row with text in a chosen column (plenquor-batch --column)
    kXlsxWorkbook,        // a sheet of an Excel workbook, read as a table
    kOdsSpreadsheet,      // a sheet of an OpenDocument spreadsheet, read as a table
};

struct TInputKindInfo {
    TInputKind kind;
    // The extension that names the kind (any letter case); empty for a kind
    // chosen otherwise than by the file's name.
    std::string_view extension;
    // The open dialog's filter for such files; empty where no dialog opens them.
    std::string_view dialogFilter;
    // Why such a file gives no item, as a message ends.
    std::string_view noItemReason;
    // A workbook's sheet: read as a table only, its layout chosen.
    bool workbook;
};

inline constexpr std::array<TInputKindInfo, 6> kInputKinds{{
    // kind                   ext     dialog filter            no item, because                 workbook
    {TInputKind::kText, ".txt", "Text File (*.txt)", "no line with text", false},
    {TInputKind::kVCardFile, ".vcf", "vCard File (*.vcf)", "no line begins with BEGIN:VCARD", false},
    {TInputKind::kVCardCsv, ".csv", "CSV File (*.csv)", "no line with text", false},
    {TInputKind::kTable, "", "", "no row with text in its column", false},
    {TInputKind::kXlsxWorkbook, ".xlsx", "Excel Workbook (*.xlsx)", "no row with text in its column", true},
    {TInputKind::kOdsSpreadsheet, ".ods", "OpenDocument Spreadsheet (*.ods)", "no row with text in its column", true},
}};

constexpr const TInputKindInfo& InputKindInfo(TInputKind kind) {
    return kInputKinds[static_cast<std::size_t>(kind)];
}

static_assert(RowsInEnumOrder(kInputKinds, &TInputKindInfo::kind), "kInputKinds follows the order of TInputKind");

// The kind the file's extension names, in any letter case (".vcf" vCard
// files, ".csv" contact tables, ".xlsx" and ".ods" workbooks); text for
// any other name. A delimited table is never chosen by name: its column is.
TInputKind InputKindFor(const std::filesystem::path& file);

// The items of a file of a kind read whole (text, vCard file, contact table),
// decoded in `encoding`, all of them or none: throws FileError or
// DecodingError as the readers do, before anything is returned. What the
// reading found doubtful but took goes to `warnings`, one sentence each.
// A table or a workbook, which needs its layout, is read by TTableItems
// instead.
std::vector<std::u16string> ReadInputItems(const std::filesystem::path& file, TInputKind kind,
                                           TTextEncoding encoding, std::vector<std::string>& warnings);

// The same for a reader that shows no warning (the window's loading).
std::vector<std::u16string> ReadInputItems(const std::filesystem::path& file, TInputKind kind,
                                           TTextEncoding encoding);

} // namespace plenquor
