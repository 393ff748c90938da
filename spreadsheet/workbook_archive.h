#pragma once
// The parts of a ZIP archive (an .xlsx or .ods workbook), read as streams
// of bounded size, so that a small archive that unpacks to gigabytes (a zip
// bomb) is refused instead of filling the memory or the time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct zip;
struct zip_file;

namespace plenquor {

class TWorkbookArchive {
public:
    // No part may unpack to more than this (1 GiB): a sheet of a million
    // rows of ten cells is about a tenth of it.
    static constexpr std::uint64_t kLargestPart = std::uint64_t{1} << 30;

    // Opens `file`; `shown` names it in messages. Throws Error when it
    // cannot be read or is no ZIP archive.
    TWorkbookArchive(const std::filesystem::path& file, std::string shown);
    ~TWorkbookArchive();
    TWorkbookArchive(const TWorkbookArchive&) = delete;
    TWorkbookArchive& operator=(const TWorkbookArchive&) = delete;

    bool Has(const std::string& part) const;

    // One part, read from its start.
    class TPart {
    public:
        ~TPart();
        TPart(const TPart&) = delete;
        TPart& operator=(const TPart&) = delete;

        // Reads up to `size` bytes into `buffer`; 0 at the end. Throws Error
        // when the part is damaged or unpacks to more than kLargestPart.
        std::size_t Read(char* buffer, std::size_t size);

        // "part" of "file", for messages.
        const std::string& Name() const { return FName; }

    private:
        friend class TWorkbookArchive;
        TPart(zip_file* file, std::string name, std::uint64_t bound);
        zip_file* FFile;
        std::string FName;
        std::uint64_t FBound;
        std::uint64_t FRead = 0;
    };

    // Opens `part`. Throws Error when the archive lacks it, when it is
    // encrypted (a password-protected workbook) or larger than kLargestPart.
    std::unique_ptr<TPart> Open(const std::string& part, std::uint64_t bound = kLargestPart) const;

    // Part `part` whole, for the small ones. Throws as Open and Read.
    std::string ReadAll(const std::string& part, std::uint64_t bound) const;

    const std::string& Shown() const { return FShown; }

private:
    zip* FArchive = nullptr;
    std::string FShown;
};

} // namespace plenquor
