#pragma once
// Reading the vCard CSV table: one contact per line, fourteen columns in the
// order of vcard_fields.h, no header, no quoting rules.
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

// Splits the line at every separator (quotes protect nothing), keeps the
// first fourteen fields, reads missing ones as empty and strips their quotes.
TVCardFields ReadCsvFields(std::u16string_view line);

// Reads the file with ReadTextLines in `encoding` (the window's import: the
// automatic mode) and returns one card (VCardPayload, lone CR breaks) per
// line, no line skipped: a header or an empty line gives a card too. Throws
// as ReadTextLines does, before anything is returned.
std::vector<std::u16string> VcardCsvEkle(const std::filesystem::path& file,
                                         TTextEncoding encoding = TTextEncoding::kAutomatic);

} // namespace plenquor
