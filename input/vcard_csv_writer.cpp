/*
 * Turns the fourteen fields of one contact into a single CSV line and writes it as a file;
 * CsvField quotes each field so that ReadCsvFields gives it back unchanged.
 */
#include "input/vcard_csv_writer.h"

#include "core/file_io.h"
#include "core/utf.h"

namespace plenquor {
namespace {

bool IsWrappedIn(std::u16string_view text, char16_t open, char16_t close) {
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

std::u16string CsvField(std::u16string_view value) {
    std::u16string field(value);
    // The extra typographic pair protects the original one: “x” becomes ““x””, and the reader's
    // StripQuotes takes only the outer pair off again.
    if (IsWrappedIn(field, u'\u201C', u'\u201D')) field = u'\u201C' + field + u'\u201D';
    const bool needsQuotes = field.find(CsvSeparator) != std::u16string::npos ||
                             field.find_first_of(u"\"\r\n") != std::u16string::npos;
    if (!needsQuotes) return field;
    std::u16string quoted = u"\"";
    for (const char16_t c : field) {
        // Each double quote is doubled inside the quoted field, so a"b is written as "a""b".
        if (c == u'"') quoted += u'"';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

std::u16string CsvLineFromFields(const TVCardFields& fields) {
    std::u16string line;
    for (size_t column = 0; column < fields.size(); ++column) {
        if (column > 0) line += CsvSeparator;
        line += CsvField(fields[column]);
    }
    return line;
}

void WriteVCardCsv(const std::filesystem::path& file, const TVCardFields& fields) {
    WriteFileAtomically(file, ToUtf8(CsvLineFromFields(fields)) + "\r\n");
}

} // namespace plenquor
