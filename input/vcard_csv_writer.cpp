#include "input/vcard_csv_writer.h"

#include "core/utf.h"
#include "core/file_io.h"

namespace plenquor {

std::u16string CsvLineFromFields(const TVCardFields& fields) {
    std::u16string line;
    for (size_t column = 0; column < fields.size(); ++column) {
        if (column > 0) line += CsvSeparator;
        line += fields[column];
    }
    return line;
}

void WriteVCardCsv(const std::filesystem::path& file, const TVCardFields& fields) {
    WriteFileAtomically(file, ToUtf8(CsvLineFromFields(fields)) + "\r\n");
}

} // namespace plenquor
