#pragma once
// The manifest of a folder save: a CSV table with one row per item (its
// number, its file name, its text), so label and mail-merge software can
// join the pictures with their texts.
#include "batch/folder_save.h"
#include "core/file_io.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace plenquor {

// One CSV field: as it stands, or in double quotes (inner quotes doubled)
// when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);

// UTF-8 without a byte-order mark, CR LF line ends, a header row
// "Number,File,Text". A failed item has an empty file name.
class TBatchManifest {
public:
    // Into the file, whole or not at all: rows go to a temporary file beside
    // it, which takes its place on Commit. Throws FileError naming the file
    // when it cannot be created.
    explicit TBatchManifest(const std::filesystem::path& file);
    // Onto the stream (standard output), row by row as the items end.
    explicit TBatchManifest(std::ostream& stream);
    // Into `sink`, which must outlive the object (a manifest bound for an
    // archive).
    explicit TBatchManifest(TByteSink& sink);

    void Add(const TItemOutcome& item);
    void Commit();

private:
    void Write(const std::string& text);

    std::optional<TAtomicFileWriter> FWriter;
    TByteSink* FSink = nullptr;
    std::ostream* FStream = nullptr;
};

} // namespace plenquor
