#include "input/vcard_file_import.h"

#include "core/text_encoding.h"
#include "input/text_reader.h"

namespace plenquor {

std::vector<std::u16string> SplitVCards(const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> cards;
    std::u16string card;
    bool open = false;
    for (const std::u16string& line : lines) {
        if (line.starts_with(u"BEGIN:VCARD")) open = true;
        if (!open) continue;
        card += line;
        card += u"\r\n";
        if (line.starts_with(u"END:VCARD")) {
            cards.push_back(std::move(card));
            card.clear();
            open = false;
        }
    }
    return cards;
}

std::vector<std::u16string> VcardVcfEkle(const std::filesystem::path& file) {
    std::vector<std::u16string> lines;
    ReadTextLines(file, TTextEncoding::kAutomatic, lines);
    return SplitVCards(lines);
}

} // namespace plenquor
