#pragma once
// The workbook archive of workbook_archive.h read by libzip, as the
// document module opens it.
#include "spreadsheet/workbook_archive.h"

struct zip;
struct zip_file;

namespace plenquor {

class TZipWorkbookArchive final : public TWorkbookArchive {
public:
    // Opens `file`; `shown` names it in messages. Throws Error when it
    // cannot be read or is no ZIP archive.
    TZipWorkbookArchive(const std::filesystem::path& file, std::string shown);
    ~TZipWorkbookArchive() override;
    TZipWorkbookArchive(const TZipWorkbookArchive&) = delete;
    TZipWorkbookArchive& operator=(const TZipWorkbookArchive&) = delete;

    bool Has(const std::string& part) const override;
    std::unique_ptr<TPart> Open(const std::string& part, std::uint64_t bound) const override;
    const std::string& Shown() const override { return FShown; }

private:
    zip* FArchive = nullptr;
    std::string FShown;
};

} // namespace plenquor
