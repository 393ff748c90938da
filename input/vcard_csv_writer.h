#pragma once
// Writing one contact as a vCard CSV file ("Save vCard as CSV...").
#include <filesystem>
#include <string>

#include "input/vcard_fields.h"

namespace plenquor {

// The fourteen fields in column order, exactly as given, joined by
// CsvSeparator, with nothing after the last. No quoting is added.
std::u16string CsvLineFromFields(const TVCardFields& fields);

// Replaces the file's content with that line and CR LF, in UTF-8 without a
// byte-order mark, whole or not at all. Throws FileError naming the file
// when it cannot be written; the file is unchanged then.
void WriteVCardCsv(const std::filesystem::path& file, const TVCardFields& fields);

} // namespace plenquor
