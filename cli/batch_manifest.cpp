#include "cli/batch_manifest.h"

#include "core/utf.h"

namespace plenquor {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

TBatchManifest::TBatchManifest(const std::filesystem::path& file)
    : FWriter(file, TAtomicFileWriter::Durability::kOnClose) {
    FWriter.Write("Number,File,Text\r\n");
}

void TBatchManifest::Add(const TItemOutcome& item) {
    FWriter.Write(std::to_string(item.number) + "," + CsvField(item.file.filename().string()) + "," +
                  CsvField(ToUtf8(item.text)) + "\r\n");
}

} // namespace plenquor
