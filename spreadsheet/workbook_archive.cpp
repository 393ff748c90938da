/*
 * Reads a whole part by pulling 16 KiB chunks until Read returns 0. It also reaches the archive
 * implementation through a function looked up in the document module.
 */
#include "spreadsheet/workbook_archive.h"

#include "core/document_module.h"

namespace plenquor {

std::string TWorkbookArchive::ReadAll(const std::string& part, std::uint64_t bound) const {
    const std::unique_ptr<TPart> reading = Open(part, bound);
    std::string bytes;
    char buffer[1 << 14];
    while (const std::size_t got = reading->Read(buffer, sizeof buffer)) bytes.append(buffer, got);
    return bytes;
}

std::unique_ptr<TWorkbookArchive> OpenWorkbookArchive(const std::filesystem::path& file, const std::string& shown) {
    // The static local looks the function up once, on the first call; later calls reuse the
    // pointer, and the unique_ptr takes ownership of the returned archive.
    static TWorkbookArchiveEntry* const open = DocumentModuleFunction<TWorkbookArchiveEntry>("PlenquorOpenWorkbookArchive");
    return std::unique_ptr<TWorkbookArchive>(open(file, shown));
}

} // namespace plenquor
