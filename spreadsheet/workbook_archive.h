#pragma once
// The parts of a ZIP archive (an .xlsx or .ods workbook), read as streams
// of bounded size, so that a small archive that unpacks to gigabytes (a zip
// bomb) is refused instead of filling the memory or the time. libzip reads
// them in the document module (core/document_module.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace plenquor {

class TWorkbookArchive {
public:
    // No part may unpack to more than this (1 GiB): a sheet of a million
    // rows of ten cells is about a tenth of it.
    static constexpr std::uint64_t kLargestPart = std::uint64_t{1} << 30;

    virtual ~TWorkbookArchive() = default;

    virtual bool Has(const std::string& part) const = 0;

    // One part, read from its start.
    class TPart {
    public:
        virtual ~TPart() = default;

        // Reads up to `size` bytes into `buffer`; 0 at the end. Throws Error
        // when the part is damaged or unpacks to more than its bound.
        virtual std::size_t Read(char* buffer, std::size_t size) = 0;

        // "part" of "file", for messages.
        virtual const std::string& Name() const = 0;
    };

    // Opens `part`. Throws Error when the archive lacks it, when it is
    // encrypted (a password-protected workbook) or larger than `bound`.
    virtual std::unique_ptr<TPart> Open(const std::string& part, std::uint64_t bound = kLargestPart) const = 0;

    // Part `part` whole, for the small ones. Throws as Open and Read.
    std::string ReadAll(const std::string& part, std::uint64_t bound) const;

    // The file as messages name it.
    virtual const std::string& Shown() const = 0;
};

// Opens `file`; `shown` names it in messages. Throws Error when it cannot be
// read or is no ZIP archive, or when the document module cannot be loaded.
std::unique_ptr<TWorkbookArchive> OpenWorkbookArchive(const std::filesystem::path& file, const std::string& shown);

// Its type in the document module, which hands the archive over.
using TWorkbookArchiveEntry = TWorkbookArchive*(const std::filesystem::path& file, const std::string& shown);

} // namespace plenquor
