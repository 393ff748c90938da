#pragma once
// Writing one contact as a vCard CSV file ("Save vCard as CSV...").
#include <filesystem>
#include <string>

#include "input/vcard_fields.h"

namespace plenquor {

// The fourteen fields in column order joined by CsvSeparator, with nothing
// after the last, written so that ReadCsvFields gives them back: a field
// holding the separator, a double quote or a line break is quoted as
// RFC 4180 writes it (doubled quotes inside). A field that StripQuotes would
// shorten (wrapped in typographic quotes) gets one more pair, which the
// reader takes off again. Fields that need neither stand exactly as given,
// as tables written before quoting was added do.
std::u16string CsvLineFromFields(const TVCardFields& fields);

// Replaces the file's content with that line and CR LF, in UTF-8 without a
// byte-order mark, whole or not at all. Throws FileError naming the file
// when it cannot be written; the file is unchanged then.
void WriteVCardCsv(const std::filesystem::path& file, const TVCardFields& fields);

} // namespace plenquor
