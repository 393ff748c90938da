#pragma once
// Turns fuzzer bytes into a workbook file that a reader opens: with the
// first byte even, the rest is the XML of the parts that hold the cells,
// packed with fixed parts around them (so the XML readers, not the ZIP
// library, take the blows); odd, the rest is the whole file.
#include "spreadsheet/spreadsheet_table.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

namespace plenquor::fuzz {

// Where the fuzzer's workbook goes: one file per process, written over.
inline std::filesystem::path WorkbookPath(const char* extension) {
    return std::filesystem::temp_directory_path() / ("plenquor-fuzz-" + std::to_string(::getpid()) + extension);
}

inline void WriteZip(const std::filesystem::path& file, const std::map<std::string, std::string>& parts) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return;
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source != nullptr && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) zip_source_free(source);
    }
    zip_close(archive);
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Reads every item of the workbook's chosen sheet, as plenquor-batch would;
// a refusal (Error) is the one expected end besides success.
inline void ReadEveryItem(const std::filesystem::path& file, TInputKind kind, const std::u16string& worksheet,
                          const std::u16string& column) {
    try {
        const TSpreadsheetTable sheet(file, kind, worksheet, "fuzz");
        TTableLayout layout;
        layout.textColumn = column;
        layout.longestCell = 1000;
        const TTableItems items(sheet, layout, "fuzz");
        std::size_t count = 0;
        auto cursor = items.Items();
        while (const auto item = cursor.Next()) {
            if (item->text.empty() || item->text.size() > 1001) __builtin_trap();
            ++count;
        }
        if (count != items.Count()) __builtin_trap();
    } catch (const Error&) {
    }
}

} // namespace plenquor::fuzz
