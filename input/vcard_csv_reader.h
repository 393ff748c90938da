#pragma once
// Reading the vCard CSV table: one contact per record, fourteen columns in
// the order of vcard_fields.h, no header.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_encoding.h"
#include "input/vcard_fields.h"

namespace plenquor {

// Removes one pair of enclosing straight double quotes, then one pair of
// enclosing typographic quotes (U+201C ... U+201D), each only when the text
// is at least two characters long. Anything else stays as it is.
std::u16string StripQuotes(std::u16string_view field);

// The first record of a text: one line, or several when a quoted field spans
// them. Records are read as the table's files hold them: fields are split at
// the separator. A field that begins with a double quote and whose closing
// quote is followed by the separator or the end of its line is read as
// RFC 4180 writes it: separators and line breaks inside
// belong to it (a line break reads as LF), a doubled quote is one quote,
// and only typographic quotes around it are then stripped. Any other field
// goes through StripQuotes as it stands, so tables written without quoting
// read as they always did. The first fourteen fields count; missing ones are
// empty; an empty line is a record of empty fields.
TVCardFields ReadCsvFields(std::u16string_view text);

// Reads the file with ReadTextLines in `encoding` (the window's import: the
// automatic mode) and returns one card (VCardPayload) per record, no record
// skipped: a header or an empty line gives a card too. Throws as
// ReadTextLines does, before anything is returned.
std::vector<std::u16string> VcardCsvEkle(const std::filesystem::path& file,
                                         TTextEncoding encoding = TTextEncoding::kAutomatic);

} // namespace plenquor
