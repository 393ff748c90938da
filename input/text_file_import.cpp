/*
 * Turns a text file into list items: ReadTextLines reads and decodes its lines, and erase_if then
 * drops those with no units, keeping the order of the rest.
 */
#include "input/text_file_import.h"

#include <algorithm>

#include "input/text_reader.h"

namespace plenquor {

void RemoveEmptyLines(std::vector<std::u16string>& lines) {
    std::erase_if(lines, [](const std::u16string& line) { return line.empty(); });
}

std::vector<std::u16string> DosyaEkle(const std::filesystem::path& file, TTextEncoding encoding) {
    std::vector<std::u16string> items;
    ReadTextLines(file, encoding, items);
    RemoveEmptyLines(items);
    return items;
}

} // namespace plenquor
