/*
 * Writes the manifest to the one destination its constructor set: a byte sink (a file writer it
 * owns, or one it was given) or a stream. Every constructor writes the header row first.
 */
#include "cli/batch_manifest.h"

#include "core/utf.h"

namespace plenquor {

std::string CsvField(std::string_view text) {
    // For example, a"b becomes "a""b" inside enclosing quotes; text with none of these characters
    // is returned unchanged.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {
constexpr const char* kHeader = "Number,File,Text\r\n";
}

TBatchManifest::TBatchManifest(const std::filesystem::path& file) {
    FWriter.emplace(file, TAtomicFileWriter::Durability::kOnClose);
    FSink = &*FWriter;
    Write(kHeader);
}

TBatchManifest::TBatchManifest(TByteSink& sink) : FSink(&sink) { Write(kHeader); }

TBatchManifest::TBatchManifest(std::ostream& stream) : FStream(&stream) { Write(kHeader); }

void TBatchManifest::Add(const TItemOutcome& item) {
    Write(std::to_string(item.number) + "," + CsvField(item.file.filename().string()) + "," +
          CsvField(ToUtf8(item.text)) + "\r\n");
}

// Only here does the file take its place; a stream is flushed instead.
void TBatchManifest::Commit() {
    if (FWriter) FWriter->Commit();
    if (FStream) FStream->flush();
}

void TBatchManifest::Write(const std::string& text) {
    if (FSink) FSink->Write(text);
    if (FStream) *FStream << text;
}

} // namespace plenquor
