#pragma once
// A ZIP archive written as its files come, one after the other: each file's
// header and bytes go out at once, and only the central directory at the
// end, so memory does not grow with the pictures. Archives of more than
// 65535 files or 4 GiB take the ZIP64 records every current reader knows.
#include "batch/folder_save.h"
#include "core/byte_sink.h"
#include "core/file_io.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace plenquor {

class TZipArchive final : public TPictureArchive {
public:
    // The archive `file`, written whole or not at all (see
    // TAtomicFileWriter): it takes its name, replacing any file there, on
    // Commit. Files are dated `modified` (local time). Throws FileError
    // naming the file when it cannot be created.
    TZipArchive(const std::filesystem::path& file, std::time_t modified);
    // The archive written into `out` as it goes (such as standard output),
    // which must outlive the object: what is written stays written.
    TZipArchive(TByteSink& out, std::time_t modified);
    ~TZipArchive() override;

    // Files whose bytes deflate well (by name: SVG, BMP, CSV and text) are
    // deflated; the others, compressed already, are stored.
    void Add(const std::string& name, std::string_view bytes) override;

    // Writes the central directory and, for a file, puts the archive in
    // place.
    void Commit();

private:
    struct TDirectory;

    TZipArchive(std::unique_ptr<TAtomicFileWriter> file, TByteSink* out, std::time_t modified);

    std::unique_ptr<TAtomicFileWriter> FFile;  // when writing a file
    TByteSink& FOut;
    std::uint16_t FDosTime = 0;
    std::uint16_t FDosDate = 0;
    std::uint64_t FOffset = 0;    // bytes written so far
    std::uint64_t FEntries = 0;
    std::unique_ptr<TDirectory> FDirectory;  // the central directory's records, kept aside until the end
};

} // namespace plenquor
