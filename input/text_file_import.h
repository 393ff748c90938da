#pragma once
// Text files as a source of items: one item per non-empty line.
#include "core/text_encoding.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plenquor {

// Removes the empty lines, keeping the order and every other line unchanged
// (a line of spaces only stays).
void RemoveEmptyLines(std::vector<std::u16string>& lines);

// Reads the file with ReadTextLines and the encoding choice of
// text_encoding.h and returns the items it adds to the list, in file order:
// its non-empty lines. Nothing is returned when reading fails, so the caller
// appends either all of a file or none of it. Throws as ReadTextLines does.
std::vector<std::u16string> DosyaEkle(const std::filesystem::path& file, TTextEncoding encoding);

} // namespace plenquor
